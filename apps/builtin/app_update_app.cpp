#include "apps/builtin/app_update_app.h"

#include "apps/builtin/companion_manifest.h"

namespace tovix::apps {
namespace {

constexpr double kCardLifetimeSeconds = 600;

}  // namespace

AppUpdateSystemApp::AppUpdateSystemApp(const PromptDeclaration& declarePrompt) {
  const TovixAppSurfaceDismissPolicy escapeAnswersLater{TovixAppSurfaceDismissEscape{
      .when = TovixAppSurfaceEscapeAvailability::temporary, .behavior = TovixAppSurfaceExitBehavior::action,
      .action = "later"}};
  surfaces_[kCardSurfaceId] = declarePrompt({"update", "later"}, 60, escapeAnswersLater);
}

control::AgentDisplayInfo AppUpdateSystemApp::displayInfo() const {
  return companionDisplayInfo("Tovix updates", "arrow.down.circle.fill");
}

const TovixAppManifest& AppUpdateSystemApp::manifest() const {
  static const TovixAppManifest manifest =
      companionManifest(kId, "Tovix updates", "Says next to your mascot when a new Tovix is ready.",
                        "AppUpdateRuntime", {"surface.panel"}, {});
  return manifest;
}

void AppUpdateSystemApp::stop() {
  sequence_.check();
  if (context_) context_->surfaces.performClear();
  context_.reset();
}

TovixAppSurfaceContext::Props AppUpdateSystemApp::cardProps(const std::string& version) {
  return {{"title", "Tovix " + version + " is ready"},
          {"body", "Download, install and restart Tovix."},
          {"primaryLabel", "Update"},
          {"primaryAction", "update"},
          {"secondaryLabel", "Later"},
          {"secondaryAction", "later"}};
}

bool AppUpdateSystemApp::showUpdateCard(const std::string& version) {
  sequence_.check();
  if (!context_) return false;
  return context_->surfaces.performShow(kCardSurfaceId, cardProps(version), kCardLifetimeSeconds, kCardSurfaceId)
      .has_value();
}

void AppUpdateSystemApp::hideUpdateCard() {
  sequence_.check();
  if (context_) context_->surfaces.performHide(kCardSurfaceId);
}

void AppUpdateSystemApp::onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                                         const std::optional<agents::AnyCodable>&) {
  sequence_.check();
  if (surfaceId != kCardSurfaceId) return;
  hideUpdateCard();
  if (actionId == "update" && onUpdate) onUpdate();
}

}  // namespace tovix::apps

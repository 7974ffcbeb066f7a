#include "apps/hosting/tovix_app_surface_presenter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "apps/surface_layout/tovix_app_surface_placement_resolver.h"
#include "apps/surface_layout/tovix_surface_archetype.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_host_traits.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {
namespace {

constexpr std::string_view kSource = "surface-presenter";

void emit(const char* name, const TovixSurfaceIdentity& identity, const std::string& presentationId,
          diagnostics::TovixTimelineLevel level, diagnostics::TovixTimelineEvent event = {}) {
  event.source = std::string(kSource);
  event.level = level;
  event.outcome = diagnostics::TovixTimelineOutcome::success;
  stampSurfaceIds(event, identity, presentationId);
  diagnostics::TovixDeveloperTimeline::current().emit({name}, std::move(event));
}

void emitRequestAccepted(const TovixSurfaceIdentity& identity, const std::string& presentationId,
                         const TovixAppSurfaceDeclaration& declaration) {
  const auto policy = TovixSurfacePresentationResolver::resolve(declaration);
  const auto traits = TovixSurfaceHostTraits::resolve(declaration);
  emit("surface.request.accepted", identity, presentationId, diagnostics::TovixTimelineLevel::core,
       {.details = {
            {"request_kind", identity.instanceId() ? "spawn" : "show"},
            {"renderer", "native"},
            {"archetype", std::string(kTovixSurfaceArchetypeNames.name(policy.archetype))},
            {"mode", std::string(kTovixAppSurfaceAttentionModeNames.name(policy.attentionMode))},
            {"priority", policy.attentionPriority},
            {"host", std::string(kTovixSurfaceHostClassNames.name(traits.targetHost))},
            {"keyboard", std::string(kTovixSurfaceKeyboardPolicyNames.name(traits.keyboard))},
            {"pointer", traits.pointer == TovixSurfaceHostPointer::interactive ? "interactive" : "none"},
            {"escape", declaration.exitDecision().text()},
        }});
}

void emitReadinessChanged(const TovixSurfaceIdentity& identity, const std::string& presentationId) {
  emit("surface.readiness.changed", identity, presentationId, diagnostics::TovixTimelineLevel::detail,
       {.reason = "native_content_ready",
        .from = "content_preparing",
        .to = "layout_eligible",
        .details = {{"renderer", "native"}}});
}

void emitClosed(const TovixSurfaceMount& mount) {
  emit("surface.closed", mount.identity, mount.presentationId, diagnostics::TovixTimelineLevel::core);
}

}  // namespace

std::shared_ptr<TovixAppSurfacePresenter> TovixAppSurfacePresenter::make(Dependencies dependencies) {
  std::shared_ptr<TovixAppSurfacePresenter> presenter(new TovixAppSurfacePresenter(std::move(dependencies)));
  presenter->connect();
  return presenter;
}

TovixAppSurfacePresenter::TovixAppSurfacePresenter(Dependencies dependencies)
    : surfaceCoordinator_(dependencies.surfaceCoordinator),
      panels_(dependencies.panels),
      loop_(dependencies.loop),
      clock_(dependencies.clock),
      renderer_(dependencies.nativeSurfaceRegistry, dependencies.clock),
      hostRouter_(std::make_unique<TovixSurfaceHostRouter>(TovixSurfaceHostRouter::Dependencies{
          .panels = dependencies.panels,
          .mascotAttachmentPanelProvider =
              [&coordinator = dependencies.surfaceCoordinator] { return coordinator.mascotAttachmentPanel(); },
          .spaceHost = std::move(dependencies.spaceHost),
          .diagnostics = std::move(dependencies.diagnostics),
          .loop = dependencies.loop,
      })) {}

void TovixAppSurfacePresenter::connect() {
  const auto entry = lifetime_.entry();
  // Reads `read` of the presenter while it lives, an empty answer afterwards.
  const auto whileAlive = [this, entry](auto read) {
    return [this, entry, read] { return entry.enter() ? read(*this) : decltype(read(*this)){}; };
  };
  surfaceCoordinator_.connectAppRuntime({
      .layoutRequests = whileAlive([](const auto& self) { return self.layoutRequests(); }),
      .mounts = whileAlive([](const auto& self) { return self.mountsByKey(); }),
      .focusRequest = whileAlive([](const auto& self) { return self.plannedFocusRequest(); }),
      .attentionTarget = whileAlive([](const auto& self) { return self.plannedAttentionTarget(); }),
      .applyPlan =
          [this, entry](const TovixSurfaceHostPlan& plan) {
            if (entry.enter()) apply(plan);
          },
  });
  observeKeyboardFocusChanges();
}

std::vector<TovixSurfaceLayoutRequest> TovixAppSurfacePresenter::layoutRequests() const {
  std::vector<TovixSurfaceLayoutRequest> requests;
  for (const auto& [key, surface] : surfaces_) {
    requests.push_back({.lifecycleIdentity = {surface->mount()->identity, surface->mount()->presentationId},
                        .declaration = surface->declaration(),
                        .sequence = surface->sequence(),
                        .createdAt = surface->createdAt(),
                        .updatedAt = surface->updatedAt()});
  }
  return requests;
}

std::map<std::string, std::shared_ptr<const TovixSurfaceMount>> TovixAppSurfacePresenter::mountsByKey() const {
  std::map<std::string, std::shared_ptr<const TovixSurfaceMount>> mounts;
  for (const auto& [key, surface] : surfaces_) mounts.emplace(key, surface->mount());
  return mounts;
}

const TovixAppPresentedSurface* TovixAppSurfacePresenter::presentation(const TovixSurfaceIdentity& identity,
                                                                       const std::string& presentationId) const {
  const auto found = surfaces_.find(identity.storageKey());
  if (found == surfaces_.end() || found->second->mount()->presentationId != presentationId) return nullptr;
  return found->second.get();
}

std::optional<std::string> TovixAppSurfacePresenter::show(const TovixAppSurfaceSource& source,
                                                          const std::string& surfaceId,
                                                          const std::optional<std::string>& instanceId,
                                                          const std::string& presentationId, const Props& props) {
  sequence_.check();
  const auto declared = source.declarations.find(surfaceId);
  if (declared == source.declarations.end()) return std::nullopt;
  const auto& declaration = declared->second;
  const auto identity = presentedIdentity(source.appId, surfaceId, instanceId);
  const auto key = identity.storageKey();
  if (!hostRouter_->hosts().contains(TovixSurfaceHostTraits::resolve(declaration).targetHost)) return std::nullopt;

  if (const auto existing = surfaces_.find(key); existing != surfaces_.end()) {
    existing->second->setDeclaration(declaration);
    existing->second->setUpdatedAt(clock_.now());
    return update(source.appId, surfaceId, instanceId, props);
  }

  const auto resolved = TovixAppSurfacePlacementResolver::resolve(declaration, surfaceCoordinator_.mascotFrame(),
                                                                  surfaceCoordinator_.screenFrame());
  // Numbered before rendering, so a failed render still uses up its number.
  const auto sequence = ++nextSurfaceSequence_;
  auto surface = renderer_.makeSurface(source,
                                       {.surfaceId = surfaceId,
                                        .instanceId = instanceId,
                                        .presentationId = presentationId,
                                        .sequence = sequence,
                                        .declaration = declaration,
                                        .props = props,
                                        .resolved = resolved},
                                       surfaceCallbacks(declaration, presentationId));
  if (!surface) return std::nullopt;
  surfaces_.emplace(key, std::move(surface));
  emitRequestAccepted(identity, presentationId, declaration);
  emitReadinessChanged(identity, presentationId);
  surfaceCoordinator_.reconcile("surface_shown");
  return key;
}

TovixAppSurfaceRenderer::Callbacks TovixAppSurfacePresenter::surfaceCallbacks(
    const TovixAppSurfaceDeclaration& declaration, const std::string& presentationId) {
  const auto entry = lifetime_.entry();
  return {
      .onAction =
          [this, entry, presentationId](const TovixSurfaceIdentity& identity, const std::string& action,
                                        std::optional<agents::AnyCodable> payload) {
            if (entry.enter() && presentation(identity, presentationId) && onAction)
              onAction(identity, action, payload);
          },
      .onExit =
          [this, entry, declaration, presentationId](const TovixSurfaceIdentity& identity) {
            return entry.enter() && routeExit(identity, declaration, presentationId);
          },
      .onClose =
          [this, entry, presentationId](const std::string& appId, const std::string& surfaceId,
                                        const std::optional<std::string>& instanceId,
                                        TovixSurfaceDismissReason reason) {
            const auto identity = presentedIdentity(appId, surfaceId, instanceId);
            if (entry.enter() && presentation(identity, presentationId) && onDismissRequested)
              onDismissRequested(identity, reason);
          },
  };
}

bool TovixAppSurfacePresenter::routeExit(const TovixSurfaceIdentity& identity,
                                         const TovixAppSurfaceDeclaration& declaration,
                                         const std::string& presentationId) {
  if (!presentation(identity, presentationId)) return false;
  if (onExitCommand) return onExitCommand(identity);
  const auto escape = declaration.dismiss ? declaration.dismiss->escape : std::nullopt;
  if (!escape) return false;
  if (escape->behavior == TovixAppSurfaceExitBehavior::close) {
    if (!onDismissRequested) return false;
    onDismissRequested(identity, TovixSurfaceDismissReason::escape);
    return true;
  }
  const auto& actions = declaration.actions;
  if (!escape->action || !onAction || std::ranges::find(actions, *escape->action) == actions.end()) return false;
  onAction(identity, *escape->action, std::nullopt);
  return true;
}

std::optional<std::string> TovixAppSurfacePresenter::update(const std::string& appId, const std::string& surfaceId,
                                                            const std::optional<std::string>& instanceId,
                                                            const Props& props) {
  sequence_.check();
  const auto key = presentedIdentity(appId, surfaceId, instanceId).storageKey();
  const auto found = surfaces_.find(key);
  if (found == surfaces_.end()) return std::nullopt;
  found->second->setUpdatedAt(clock_.now());
  found->second->content().update(props);
  surfaceCoordinator_.reconcile("surface_props_updated");
  return key;
}

std::optional<std::string> TovixAppSurfacePresenter::hide(const std::string& appId, const std::string& surfaceId,
                                                          const std::optional<std::string>& instanceId) {
  sequence_.check();
  const auto key = presentedIdentity(appId, surfaceId, instanceId).storageKey();
  const auto found = surfaces_.find(key);
  if (found == surfaces_.end()) return std::nullopt;
  const auto surface = std::move(found->second);
  surfaces_.erase(found);
  forgetDesiredFocusIf([&key](const TovixSurfaceIdentity& desired) { return desired.storageKey() == key; });
  takeDown(*surface);
  surfaceCoordinator_.reconcile("surface_hidden");
  return key;
}

void TovixAppSurfacePresenter::clear(const std::string& appId) {
  sequence_.check();
  const auto prefix = appId + ":";
  std::vector<std::shared_ptr<TovixAppPresentedSurface>> removed;
  for (auto it = surfaces_.begin(); it != surfaces_.end();) {
    if (it->first.starts_with(prefix)) {
      removed.push_back(std::move(it->second));
      it = surfaces_.erase(it);
    } else {
      ++it;
    }
  }
  forgetDesiredFocusIf([&appId](const TovixSurfaceIdentity& desired) { return desired.appId() == appId; });
  for (const auto& surface : removed) takeDown(*surface);
  if (!removed.empty()) surfaceCoordinator_.reconcile("app_surfaces_cleared");
  notifyGlobalCommandRoute();
}

void TovixAppSurfacePresenter::takeDown(const TovixAppPresentedSurface& surface) {
  const auto mount = surface.mount();
  auto* host = hostHolding(mount->identity);
  hostRouter_->forgetHost(mount->identity);
  auto completion = [mount] { emitClosed(*mount); };
  if (host)
    host->unmount(mount->identity, TovixSurfaceHostTransition::dismiss, std::move(completion));
  else
    completion();
}

void TovixAppSurfacePresenter::forgetDesiredFocusIf(const std::function<bool(const TovixSurfaceIdentity&)>& matches) {
  if (desiredKeyboardFocus_ && matches(*desiredKeyboardFocus_)) setDesiredKeyboardFocus(std::nullopt);
}

void TovixAppSurfacePresenter::apply(const TovixSurfaceHostPlan& plan) {
  sequence_.check();
  for (const auto& item : plan.items) {
    const auto found = surfaces_.find(item.mount->identity.storageKey());
    if (found != surfaces_.end()) found->second->setGeometry(item.geometry);
  }
  hostRouter_->apply(plan);
  notifyGlobalCommandRoute();
}

}  // namespace tovix::apps

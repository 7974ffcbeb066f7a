#include "store/onboarding_starter_selection.h"

#include <algorithm>
#include <iterator>

#include "dashboard/setup/desktop_setup_gate.h"

namespace tovix::store {

namespace {

constexpr const char* kPrepareSource = "onboarding_prepare";
constexpr const char* kSelectionSource = "onboarding_selection";

std::set<std::string> unite(const std::set<std::string>& left, const std::set<std::string>& right) {
  std::set<std::string> united = left;
  united.insert(right.begin(), right.end());
  return united;
}

std::set<std::string> intersect(const std::set<std::string>& left, const std::set<std::string>& right) {
  std::set<std::string> common;
  std::ranges::set_intersection(left, right, std::inserter(common, common.end()));
  return common;
}

const std::set<std::string>& setupDeveloperAppIds() { return dashboard::DesktopSetupGate::onboardingDeveloperAppIds(); }

}  // namespace

const std::set<std::string>& OnboardingStarterSelection::onboardingCatalogCodingAppIds() {
  static const std::set<std::string> ids{"claude-code", "codex",     "cursor",  "grok-build",
                                         "hermes",      "kimi-code", "opencode"};
  return ids;
}

const std::set<std::string>& OnboardingStarterSelection::onboardingReminderAppIds() {
  static const std::set<std::string> ids{"water", "break"};
  return ids;
}

const std::set<std::string>& OnboardingStarterSelection::onboardingOptionalAppIds() {
  static const std::set<std::string> ids{"music", "system-health"};
  return ids;
}

OnboardingStarterSelection::OnboardingStarterSelection(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

void OnboardingStarterSelection::setAllowed(std::set<std::string> allowed) {
  sequence_.check();
  if (allowed == setupAllowedDeveloperAppIds_) return;
  setupAllowedDeveloperAppIds_ = std::move(allowed);
  changed_.emit();
}

void OnboardingStarterSelection::takeOut(const std::string& appId, const std::string& source) {
  auto& catalog = dependencies_.catalog;
  if (catalog.canRemoveAppFromApps(appId)) {
    catalog.removeAppFromApps(appId, source);
  } else {
    catalog.pauseSystemApp(appId, source);
  }
}

void OnboardingStarterSelection::prepareOnboardingStarterSelection() {
  sequence_.check();
  clearSetupAllowedDeveloperAppIds();
  dependencies_.startRuntimeForCurrentSetupGate();
  const auto candidates = unite(unite(onboardingReminderAppIds(), onboardingOptionalAppIds()),
                                unite(onboardingCatalogCodingAppIds(), setupDeveloperAppIds()));
  for (const auto& appId : candidates) takeOut(appId, kPrepareSource);
}

void OnboardingStarterSelection::applyOnboardingStarterSelection(const std::set<std::string>& developerAppIds,
                                                                 const std::set<std::string>& reminderAppIds) {
  sequence_.check();
  for (const auto& appId : onboardingOptionalAppIds()) takeOut(appId, kSelectionSource);
  const auto keepOrTakeOut = [this](const std::string& appId, bool kept) {
    if (kept) {
      dependencies_.catalog.addCatalogApp(appId, kSelectionSource);
    } else {
      takeOut(appId, kSelectionSource);
    }
  };
  for (const auto& appId : onboardingReminderAppIds()) keepOrTakeOut(appId, reminderAppIds.contains(appId));
  const auto selected = intersect(setupDeveloperAppIds(), developerAppIds);
  for (const auto& appId : unite(onboardingCatalogCodingAppIds(), setupDeveloperAppIds()))
    keepOrTakeOut(appId, selected.contains(appId));
}

void OnboardingStarterSelection::activateOnboardingDeveloperAppsForTesting(const std::set<std::string>& appIds,
                                                                           const std::string& source) {
  sequence_.check();
  setAllowed(intersect(setupDeveloperAppIds(), appIds));
  dependencies_.startRuntimeForCurrentSetupGate();
  // A copy: resuming may reach code that changes the allowance.
  for (const auto& appId : std::set(setupAllowedDeveloperAppIds_)) dependencies_.catalog.addCatalogApp(appId, source);
}

}  // namespace tovix::store

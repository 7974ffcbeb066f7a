#include "diagnostics/activity_events.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovix::diagnostics {

namespace {

using E = AnalyticsEvent;

constexpr std::array kProductActivityEvents{
    E::agentEvent, E::permissionShown, E::reminderFired, E::reminderResolved, E::breakSessionEvent, E::workSessionEvent,
};

constexpr std::array kHumanActivityEvents{
    E::permissionApproved,
    E::permissionDenied,
    E::notificationOpened,
    E::notificationActionClicked,
    E::radialMenuOpened,
    E::radialMenuActionSelected,
    E::overlayContextMenuOpened,
    E::overlayContextActionClicked,
    E::sessionSwitcherConfirmed,
    E::mascotInteractionRollup,
    E::reminderResolved,
    E::reminderListChanged,
    E::navSectionViewed,
    E::settingsPageViewed,
    E::appDetailViewed,
    E::workSessionEvent,
    E::mascotPauseChanged,
    E::windowActionClicked,
    E::jumpedToAgent,
    E::appLifecycleChanged,
    E::appConnectionAction,
    E::appMenuVisibilityChanged,
    E::updateBannerClicked,
};
static_assert(kHumanActivityEvents.size() == 23);

constexpr std::array<std::string_view, 5> kHumanWorkSessionEvents{"started", "stopped", "paused", "unpaused",
                                                                  "step_skipped"};

}  // namespace

bool ActivityEvents::isProductActivity(AnalyticsEvent event) {
  return std::ranges::find(kProductActivityEvents, event) != kProductActivityEvents.end();
}

bool ActivityEvents::isHumanActivity(AnalyticsEvent event, const AnalyticsProperties& properties) {
  if (std::ranges::find(kHumanActivityEvents, event) == kHumanActivityEvents.end()) return false;
  switch (event) {
    case E::navSectionViewed:
      return stringProperty(properties, "entrypoint") != "initial";
    case E::appConnectionAction:
      return stringProperty(properties, "action") != "test_passed";
    case E::appLifecycleChanged: {
      const auto source = stringProperty(properties, "source").value_or("");
      return !source.starts_with("onboarding_") && source != "debug_api";
    }
    case E::workSessionEvent: {
      const auto value = stringProperty(properties, "event");
      return value && std::ranges::find(kHumanWorkSessionEvents, *value) != kHumanWorkSessionEvents.end();
    }
    default:
      return true;
  }
}

}  // namespace tovix::diagnostics

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tovix::diagnostics {

// The closed catalogue of product analytics events. An event is known to the
// analytics client by its raw value: "desktop_" and the case name in snake
// case (`jumpedToAgent` is "desktop_jumped_to_agent"). A feature that wants a
// new event adds a case here, at the end of its group.
enum class AnalyticsEvent {
  appLaunched,
  appBackgrounded,
  dashboardWindowEvent,
  usageHeartbeat,
  uncleanPreviousExit,
  analyticsCrashTestRequested,
  dailyActive,
  dailyProductActive,
  dailyHumanActive,
  agentEvent,
  onboardingStarted,
  onboardingStepShown,
  onboardingStepCompleted,
  onboardingAction,
  onboardingFirstReactionWaiting,
  onboardingFirstReactionVerified,
  onboardingFirstReactionSkipped,
  onboardingMenuOpened,
  onboardingCompleted,
  onboardingAbandoned,
  hookReinstallAttempted,
  appDetailViewed,
  appConnectionAction,
  ideExtensionStatusRefreshed,
  appHealthRefresh,
  operationalError,
  navSectionViewed,
  windowActionClicked,
  jumpedToAgent,
  settingsPageViewed,
  notificationOpened,
  notificationActionClicked,
  radialMenuOpened,
  radialMenuActionSelected,
  radialMenuDismissed,
  overlayContextMenuOpened,
  overlayContextMenuDismissed,
  overlayContextActionClicked,
  sessionSwitcherConfirmed,
  appLifecycleChanged,
  appMenuVisibilityChanged,
  mascotRemoved,
  signedIn,
  mascotActivated,
  mascotInstalled,
  mascotChanged,
  ownedMascotsEvent,
  mascotInteractionRollup,
  mascotVisibleRollup,
  mascotRequested,
  mascotPerformanceResolved,
  mascotPlaybackFailed,
  mascotReacted,
  mascotAnimationFailed,
  permissionShown,
  permissionApproved,
  permissionDenied,
  permissionTimeout,
  permissionDismissed,
  updateAvailable,
  updateInstalled,
  updateBannerShown,
  updateBannerClicked,
  updateInstallStarted,
  analyticsOptedIn,
  analyticsOptedOut,
  reminderFired,
  reminderResolved,
  reminderListChanged,
  breakSessionEvent,
  workSessionEvent,
  mascotPauseChanged,
  musicRollup,
  systemHealthAlert,
};

inline constexpr std::size_t kAnalyticsEventCount = 74;

// Every case in declaration order.
const std::array<AnalyticsEvent, kAnalyticsEventCount>& allAnalyticsEvents();

std::string_view rawValue(AnalyticsEvent event);
// The case whose raw value is exactly `text` (case-sensitive), or nothing.
std::optional<AnalyticsEvent> analyticsEventFromRawValue(std::string_view text);

}  // namespace tovix::diagnostics

#include "diagnostics/analytics_event.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using E = AnalyticsEvent;

constexpr auto kNames = platform::enumNames<E>({
    {E::appLaunched, "desktop_app_launched"},
    {E::appBackgrounded, "desktop_app_backgrounded"},
    {E::dashboardWindowEvent, "desktop_dashboard_window_event"},
    {E::usageHeartbeat, "desktop_usage_heartbeat"},
    {E::uncleanPreviousExit, "desktop_unclean_previous_exit"},
    {E::analyticsCrashTestRequested, "desktop_analytics_crash_test_requested"},
    {E::dailyActive, "desktop_daily_active"},
    {E::dailyProductActive, "desktop_daily_product_active"},
    {E::dailyHumanActive, "desktop_daily_human_active"},
    {E::agentEvent, "desktop_agent_event"},
    {E::onboardingStarted, "desktop_onboarding_started"},
    {E::onboardingStepShown, "desktop_onboarding_step_shown"},
    {E::onboardingStepCompleted, "desktop_onboarding_step_completed"},
    {E::onboardingAction, "desktop_onboarding_action"},
    {E::onboardingFirstReactionWaiting, "desktop_onboarding_first_reaction_waiting"},
    {E::onboardingFirstReactionVerified, "desktop_onboarding_first_reaction_verified"},
    {E::onboardingFirstReactionSkipped, "desktop_onboarding_first_reaction_skipped"},
    {E::onboardingMenuOpened, "desktop_onboarding_menu_opened"},
    {E::onboardingCompleted, "desktop_onboarding_completed"},
    {E::onboardingAbandoned, "desktop_onboarding_abandoned"},
    {E::hookReinstallAttempted, "desktop_hook_reinstall_attempted"},
    {E::appDetailViewed, "desktop_app_detail_viewed"},
    {E::appConnectionAction, "desktop_app_connection_action"},
    {E::ideExtensionStatusRefreshed, "desktop_ide_extension_status_refreshed"},
    {E::appHealthRefresh, "desktop_app_health_refresh"},
    {E::operationalError, "desktop_operational_error"},
    {E::navSectionViewed, "desktop_nav_section_viewed"},
    {E::windowActionClicked, "desktop_window_action_clicked"},
    {E::jumpedToAgent, "desktop_jumped_to_agent"},
    {E::settingsPageViewed, "desktop_settings_page_viewed"},
    {E::notificationOpened, "desktop_notification_opened"},
    {E::notificationActionClicked, "desktop_notification_action_clicked"},
    {E::radialMenuOpened, "desktop_radial_menu_opened"},
    {E::radialMenuActionSelected, "desktop_radial_menu_action_selected"},
    {E::radialMenuDismissed, "desktop_radial_menu_dismissed"},
    {E::overlayContextMenuOpened, "desktop_overlay_context_menu_opened"},
    {E::overlayContextMenuDismissed, "desktop_overlay_context_menu_dismissed"},
    {E::overlayContextActionClicked, "desktop_overlay_context_action_clicked"},
    {E::sessionSwitcherConfirmed, "desktop_session_switcher_confirmed"},
    {E::appLifecycleChanged, "desktop_app_lifecycle_changed"},
    {E::appMenuVisibilityChanged, "desktop_app_menu_visibility_changed"},
    {E::mascotRemoved, "desktop_mascot_removed"},
    {E::signedIn, "desktop_signed_in"},
    {E::mascotActivated, "desktop_mascot_activated"},
    {E::mascotInstalled, "desktop_mascot_installed"},
    {E::mascotChanged, "desktop_mascot_changed"},
    {E::ownedMascotsEvent, "desktop_owned_mascots_event"},
    {E::mascotInteractionRollup, "desktop_mascot_interaction_rollup"},
    {E::mascotVisibleRollup, "desktop_mascot_visible_rollup"},
    {E::mascotRequested, "desktop_mascot_requested"},
    {E::mascotPerformanceResolved, "desktop_mascot_performance_resolved"},
    {E::mascotPlaybackFailed, "desktop_mascot_playback_failed"},
    {E::mascotReacted, "desktop_mascot_reacted"},
    {E::mascotAnimationFailed, "desktop_mascot_animation_failed"},
    {E::permissionShown, "desktop_permission_shown"},
    {E::permissionApproved, "desktop_permission_approved"},
    {E::permissionDenied, "desktop_permission_denied"},
    {E::permissionTimeout, "desktop_permission_timeout"},
    {E::permissionDismissed, "desktop_permission_dismissed"},
    {E::updateAvailable, "desktop_update_available"},
    {E::updateInstalled, "desktop_update_installed"},
    {E::updateBannerShown, "desktop_update_banner_shown"},
    {E::updateBannerClicked, "desktop_update_banner_clicked"},
    {E::updateInstallStarted, "desktop_update_install_started"},
    {E::analyticsOptedIn, "desktop_analytics_opted_in"},
    {E::analyticsOptedOut, "desktop_analytics_opted_out"},
    {E::reminderFired, "desktop_reminder_fired"},
    {E::reminderResolved, "desktop_reminder_resolved"},
    {E::reminderListChanged, "desktop_reminder_list_changed"},
    {E::breakSessionEvent, "desktop_break_session_event"},
    {E::workSessionEvent, "desktop_work_session_event"},
    {E::mascotPauseChanged, "desktop_mascot_pause_changed"},
    {E::musicRollup, "desktop_music_rollup"},
    {E::systemHealthAlert, "desktop_system_health_alert"},
});
static_assert(kNames.size() == kAnalyticsEventCount);
static_assert(static_cast<std::size_t>(E::systemHealthAlert) + 1 == kAnalyticsEventCount);

}  // namespace

const std::array<AnalyticsEvent, kAnalyticsEventCount>& allAnalyticsEvents() {
  static constexpr auto kAll = kNames.values();
  return kAll;
}

std::string_view rawValue(AnalyticsEvent event) { return kNames.name(event); }

std::optional<AnalyticsEvent> analyticsEventFromRawValue(std::string_view text) { return kNames.parse(text); }

}  // namespace tovix::diagnostics

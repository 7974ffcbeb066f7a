#include "diagnostics/window_action.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using Action = WindowAction;

constexpr auto kNames = platform::enumNames<Action>({
    {Action::seeRequest, "see_request"},
    {Action::openFlow, "open_flow"},
    {Action::pickMascot, "pick_mascot"},
    {Action::connectAgent, "connect_agent"},
    {Action::seeAllSessions, "see_all_sessions"},
    {Action::sessionRow, "session_row"},
    {Action::addReminder, "add_reminder"},
    {Action::buildFlow, "build_flow"},
    {Action::startFlow, "start_flow"},
    {Action::nextRequest, "next_request"},
    {Action::diagnose, "diagnose"},
    {Action::closeConnect, "close_connect"},
    {Action::retestConnect, "retest_connect"},
    {Action::removeAgent, "remove_agent"},
    {Action::makeReaction, "make_reaction"},
    {Action::addClaudeAccount, "add_claude_account"},
    {Action::copyCommand, "copy_command"},
    {Action::openReminderForm, "open_reminder_form"},
    {Action::saveReminder, "save_reminder"},
    {Action::closeReminderForm, "close_reminder_form"},
    {Action::setFollowBeat, "set_follow_beat"},
    {Action::restartBeatDetection, "restart_beat_detection"},
    {Action::openAudioSettings, "open_audio_settings"},
    {Action::saveFlow, "save_flow"},
    {Action::renameSavedFlow, "rename_saved_flow"},
    {Action::deleteSavedFlow, "delete_saved_flow"},
    {Action::selectMascot, "select_mascot"},
    {Action::retryMascotInstall, "retry_mascot_install"},
    {Action::refreshMascots, "refresh_mascots"},
    {Action::openFormwell, "open_formwell"},
    {Action::seeAllMascots, "see_all_mascots"},
    {Action::showMascotNotice, "show_mascot_notice"},
    {Action::dismissMascotNotice, "dismiss_mascot_notice"},
    {Action::renameMascot, "rename_mascot"},
    {Action::openMascotInFormwell, "open_mascot_in_formwell"},
    {Action::openMascotCanvas, "open_mascot_canvas"},
    {Action::useMascot, "use_mascot"},
    {Action::makeAllReactions, "make_all_reactions"},
    {Action::makeYourVersion, "make_your_version"},
    {Action::newMascot, "new_mascot"},
    {Action::newMovement, "new_movement"},
    {Action::signIn, "sign_in"},
    {Action::copySignInLink, "copy_sign_in_link"},
    {Action::signOut, "sign_out"},
    {Action::openBilling, "open_billing"},
    {Action::setHaptics, "set_haptics"},
    {Action::setMotion, "set_motion"},
    {Action::openLoginItems, "open_login_items"},
    {Action::recenterMotion, "recenter_motion"},
    {Action::allowAccessibility, "allow_accessibility"},
    {Action::changeShortcut, "change_shortcut"},
    {Action::setCardShortcuts, "set_card_shortcuts"},
    {Action::openSupport, "open_support"},
    {Action::copySupportEmail, "copy_support_email"},
    {Action::sendSupportMessage, "send_support_message"},
    {Action::doctorRepair, "doctor_repair"},
    {Action::doctorRerun, "doctor_rerun"},
    {Action::copyDoctorCode, "copy_doctor_code"},
    {Action::checkForUpdates, "check_for_updates"},
    {Action::openLink, "open_link"},
    {Action::uninstall, "uninstall"},
});
static_assert(static_cast<std::size_t>(Action::uninstall) + 1 == kNames.size());

}  // namespace

const std::array<WindowAction, 61>& allWindowActions() {
  static constexpr auto kAll = kNames.values();
  return kAll;
}

std::string_view rawValue(WindowAction value) { return kNames.name(value); }

std::optional<WindowAction> windowActionFromRawValue(std::string_view text) { return kNames.parse(text); }

}  // namespace tovix::diagnostics

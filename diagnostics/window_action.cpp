#include "diagnostics/window_action.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using V = WindowAction;

constexpr auto kNames = platform::enumNames<V>({
    {V::seeRequest, "see_request"},
    {V::openFlow, "open_flow"},
    {V::pickMascot, "pick_mascot"},
    {V::connectAgent, "connect_agent"},
    {V::seeAllSessions, "see_all_sessions"},
    {V::sessionRow, "session_row"},
    {V::addReminder, "add_reminder"},
    {V::buildFlow, "build_flow"},
    {V::startFlow, "start_flow"},
    {V::nextRequest, "next_request"},
    {V::diagnose, "diagnose"},
    {V::closeConnect, "close_connect"},
    {V::retestConnect, "retest_connect"},
    {V::removeAgent, "remove_agent"},
    {V::makeReaction, "make_reaction"},
    {V::addClaudeAccount, "add_claude_account"},
    {V::copyCommand, "copy_command"},
    {V::openReminderForm, "open_reminder_form"},
    {V::saveReminder, "save_reminder"},
    {V::closeReminderForm, "close_reminder_form"},
    {V::setFollowBeat, "set_follow_beat"},
    {V::restartBeatDetection, "restart_beat_detection"},
    {V::openAudioSettings, "open_audio_settings"},
    {V::saveFlow, "save_flow"},
    {V::renameSavedFlow, "rename_saved_flow"},
    {V::deleteSavedFlow, "delete_saved_flow"},
    {V::selectMascot, "select_mascot"},
    {V::retryMascotInstall, "retry_mascot_install"},
    {V::refreshMascots, "refresh_mascots"},
    {V::openFormwell, "open_formwell"},
    {V::seeAllMascots, "see_all_mascots"},
    {V::showMascotNotice, "show_mascot_notice"},
    {V::dismissMascotNotice, "dismiss_mascot_notice"},
    {V::renameMascot, "rename_mascot"},
    {V::openMascotInFormwell, "open_mascot_in_formwell"},
    {V::openMascotCanvas, "open_mascot_canvas"},
    {V::useMascot, "use_mascot"},
    {V::makeAllReactions, "make_all_reactions"},
    {V::makeYourVersion, "make_your_version"},
    {V::newMascot, "new_mascot"},
    {V::newMovement, "new_movement"},
    {V::signIn, "sign_in"},
    {V::copySignInLink, "copy_sign_in_link"},
    {V::signOut, "sign_out"},
    {V::openBilling, "open_billing"},
    {V::setHaptics, "set_haptics"},
    {V::setMotion, "set_motion"},
    {V::openLoginItems, "open_login_items"},
    {V::recenterMotion, "recenter_motion"},
    {V::allowAccessibility, "allow_accessibility"},
    {V::changeShortcut, "change_shortcut"},
    {V::setCardShortcuts, "set_card_shortcuts"},
    {V::openSupport, "open_support"},
    {V::copySupportEmail, "copy_support_email"},
    {V::sendSupportMessage, "send_support_message"},
    {V::doctorRepair, "doctor_repair"},
    {V::doctorRerun, "doctor_rerun"},
    {V::copyDoctorCode, "copy_doctor_code"},
    {V::checkForUpdates, "check_for_updates"},
    {V::openLink, "open_link"},
    {V::uninstall, "uninstall"},
});
static_assert(static_cast<std::size_t>(V::uninstall) + 1 == kNames.size());

}  // namespace

const std::array<WindowAction, 61>& allWindowActions() {
  static constexpr auto kAll = kNames.values();
  return kAll;
}

std::string_view rawValue(WindowAction value) { return kNames.name(value); }

std::optional<WindowAction> windowActionFromRawValue(std::string_view text) { return kNames.parse(text); }

}  // namespace tovix::diagnostics

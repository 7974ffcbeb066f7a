#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tovix::diagnostics {

// What the user clicked in the dashboard, as "desktop_window_action_clicked"
// names it. The raw value is the case name in snake case.
enum class WindowAction {
  seeRequest,
  openFlow,
  pickMascot,
  connectAgent,
  seeAllSessions,
  sessionRow,
  addReminder,
  buildFlow,
  startFlow,
  nextRequest,
  diagnose,
  closeConnect,
  retestConnect,
  removeAgent,
  makeReaction,
  addClaudeAccount,
  copyCommand,
  openReminderForm,
  saveReminder,
  closeReminderForm,
  setFollowBeat,
  restartBeatDetection,
  openAudioSettings,
  saveFlow,
  renameSavedFlow,
  deleteSavedFlow,
  selectMascot,
  retryMascotInstall,
  refreshMascots,
  openFormwell,
  seeAllMascots,
  showMascotNotice,
  dismissMascotNotice,
  renameMascot,
  openMascotInFormwell,
  openMascotCanvas,
  useMascot,
  makeAllReactions,
  makeYourVersion,
  newMascot,
  newMovement,
  signIn,
  copySignInLink,
  signOut,
  openBilling,
  setHaptics,
  setMotion,
  openLoginItems,
  recenterMotion,
  allowAccessibility,
  changeShortcut,
  setCardShortcuts,
  openSupport,
  copySupportEmail,
  sendSupportMessage,
  doctorRepair,
  doctorRerun,
  copyDoctorCode,
  checkForUpdates,
  openLink,
  uninstall,
};

// Every case in declaration order.
const std::array<WindowAction, 61>& allWindowActions();
std::string_view rawValue(WindowAction value);
// The case whose raw value is exactly `text`, or nothing.
std::optional<WindowAction> windowActionFromRawValue(std::string_view text);

}  // namespace tovix::diagnostics

#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tovix::diagnostics {

// The keys of the extra properties a dashboard page may attach to its
// analytics events. The raw value is the case name in snake case.
enum class WindowActionKey {
  surface,
  agent,
  appId,
  kind,
  mode,
  preset,
  result,
  status,
  slot,
  on,
  link,
  step,
  reaction,
  reactions,
  reactionGroup,
  origin,
  tileState,
  onDesk,
  tileIndex,
  rowIndex,
  noticeKind,
  failedSteps,
  eventsSeen,
  truncated,
  waitingCount,
  runningCount,
  connectedCount,
  attentionCount,
  reminderCount,
  remindersOn,
  missingCount,
  readyCount,
  mascotCount,
  madeByYou,
  listFailed,
  moment,
  flowState,
  page,
  savedCount,
  extraCount,
  foundCount,
  steps,
  repeatCount,
  plannedMinutes,
  hasBreak,
  hadError,
  testPassed,
  wasPaused,
  wasSelected,
  overlayWasOff,
};

// Every case in declaration order.
const std::array<WindowActionKey, 50>& allWindowActionKeys();
std::string_view rawValue(WindowActionKey value);
// The case whose raw value is exactly `text`, or nothing.
std::optional<WindowActionKey> windowActionKeyFromRawValue(std::string_view text);

}  // namespace tovix::diagnostics

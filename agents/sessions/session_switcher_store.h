#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agents/sessions/agent_session.h"
#include "apps/surface_layout/tovix_surface_definition.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::agents {

// The state of the session switcher, the short keyboard-driven list of active
// agent sessions shown beside the mascot: whether it is open, its rows in
// display order and the highlighted row. It closes itself 5 s after it was
// opened or last moved through. It knows no keys, windows or terminals; the
// hotkey router drives it and focuses the chosen session.
//
// Main thread only. Operations that do not apply (a closed switcher, an index
// outside the rows, navigation in an empty list) are ignored.
class SessionSwitcherStore {
 public:
  // One row: an active agent session as the switcher shows it.
  struct Item {
    std::string id;  // the agent session's id
    std::string projectLabel;
    AgentSession::Phase phase = AgentSession::Phase::idle;
    platform::Date startedAt = 0;
    std::optional<platform::Date> lastEventAt;
    // The agent account the session runs under, when the user has several.
    std::optional<std::string> accountLabel;
    std::optional<std::string> accountColorName;

    friend bool operator==(const Item&, const Item&) = default;
  };

  static constexpr double kAutoDismissSeconds = 5.0;

  // The auto-dismiss timer runs on `main`, the loop this store lives on.
  explicit SessionSwitcherStore(platform::Executor& main);
  ~SessionSwitcherStore();
  SessionSwitcherStore(const SessionSwitcherStore&) = delete;
  SessionSwitcherStore& operator=(const SessionSwitcherStore&) = delete;

  // The switcher as a host surface: a modal panel, one at a time, queued,
  // whose keys navigate, confirm, exit, pick by digit and focus.
  static const apps::TovixSurfaceDefinition& surfaceDefinition();

  bool isActive() const { return isActive_; }
  // While closed: 0. While open: 0 <= selectedIndex <= max(rows - 1, 0).
  std::int64_t selectedIndex() const { return selectedIndex_; }
  // While closed: empty.
  const std::vector<Item>& sessions() const { return sessions_; }
  // The id of the highlighted row; nothing while closed or without rows.
  std::optional<std::string> selectedSessionId() const;
  // While open: the switcher asking to interrupt at priority 88; nothing
  // while closed.
  std::optional<apps::TovixSurfaceParticipation> surfaceParticipation() const;

  // Opens with the rows in display order, highlights the first and starts
  // the timer; also when already open or when `sessions` is empty.
  void open(std::vector<Item> sessions);
  // While open: replaces the rows and keeps the highlight on the same
  // session, else clamps it to the rows. Stays open when no row is left; the
  // timer goes on.
  void refresh(std::vector<Item> sessions);
  // Closes and stops the timer; calls no callback.
  void close();
  // Move the highlight one row, wrapping around, and restart the timer.
  void selectNext();
  void selectPrevious();
  // Highlights a row; the timer goes on.
  void selectIndex(std::int64_t index);
  // A click on a row: highlights it, closes, then calls onTapConfirm with
  // its id.
  void tapConfirm(std::int64_t index);

  // Called after a click confirmed a row, with the switcher already closed.
  std::function<void(const std::string& sessionId)> onTapConfirm;
  // Called after the timer closed the switcher.
  std::function<void()> onAutoDismiss;

  // Emitted once after each operation that changed isActive, selectedIndex
  // or sessions (and with them surfaceParticipation).
  platform::Signal<>& changed() { return changed_; }

 private:
  void restartAutoDismissTimer();
  void autoDismiss();
  // Sets the three fields and emits changed when one of them differs.
  void update(bool isActive, std::int64_t selectedIndex, std::vector<Item> sessions);
  void updateSelectedIndex(std::int64_t selectedIndex);

  platform::Executor& main_;
  bool isActive_ = false;
  std::int64_t selectedIndex_ = 0;
  std::vector<Item> sessions_;
  platform::TimerHandle autoDismissTimer_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"SessionSwitcherStore"};
};

}  // namespace tovix::agents

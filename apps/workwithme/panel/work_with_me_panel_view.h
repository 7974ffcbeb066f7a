#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "agents/any_codable.h"
#include "apps/workwithme/panel/work_with_me_setup_choices.h"
#include "apps/workwithme/work_with_me_panel_state.h"
#include "ui/state.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// Sends one of the panel's actions ("start", "stop", "again", "close") with
// its optional payload.
using WorkWithMePanelSend = std::function<void(const std::string& action, std::optional<agents::AnyCodable> payload)>;

// The work-with-me panel beside the mascot: set a session up, follow it, see
// its summary. It draws only from `state` and reports every decision through
// `send`; it never changes a session itself. Its setup choices are its own
// state, seeded from the first state it shows.
struct WorkWithMePanelView {
  std::optional<WorkWithMePanelState> state;
  WorkWithMePanelSend send;

  static constexpr double kWidth = 300;

  // The active mascot's name, or "your mascot" without a state.
  std::string mascotName() const;
  // Each activity's readiness; the first entry of an activity wins.
  std::map<WorkActivity, bool> readiness() const;
  // The running step it follows: present, with an end after its start.
  const WorkWithMePanelState::Running* runningStep() const;
  // Whether the window must draw the panel again every second: the running
  // page counts down.
  bool isCountingDown() const;
  // Sends "start" with the clamped chosen flow; nothing when clamping refuses it.
  void start(const WorkWithMeSetupChoices& choices) const;

  ui::View view() const;

 private:
  ui::View page(const ui::State<WorkWithMeSetupChoices>& choices) const;
  ui::View runningPage() const;
  ui::View finishedPage() const;
};

}  // namespace tovix::apps::panel

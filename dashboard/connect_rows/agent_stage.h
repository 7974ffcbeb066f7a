#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_stage_mascot_source.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The stage at the top of an agent page: the day band, the mascot standing at
// the right, and the copy at the left (eyebrow, headline of the mascot's name
// and what it does, and a note in its voice), with a back button above the
// copy when there is a back title.
struct AgentStage {
  // The stage's mascot sits at this x on a stage of the reference width.
  static constexpr double kMascotAnchor = 748;
  static constexpr double kMascotHeight = 296;
  static constexpr double kMascotBottom = 14;

  std::optional<std::string> backTitle;
  std::string eyebrow;
  std::string name;
  std::string action;
  std::optional<std::string> note;
  WindowStageMascotSource mascot;
  std::function<void()> back = [] {};

  // The mascot's x on a stage `width` wide: it keeps its distance from the
  // right edge on a narrow stage and its share of the width on a wide one.
  static double mascotX(double width);
  // How wide the copy may grow left of the mascot, never below 0.
  static double copyWidth(double width);

  ui::View view() const;

 private:
  ui::View copy(double maxWidth) const;
};

}  // namespace tovix::dashboard

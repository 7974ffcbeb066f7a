#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/animation.h"
#include "ui/display_list.h"

namespace tovix::ui {

// `from` moved `progress` of the way to `to` (0 is `from`, 1 is `to`), command
// by command. A command with nothing to move between — another kind, a path
// of other verbs, other text or image — shows as in `to`; so does all of `to`
// when the lists differ in length or in the order of their command kinds.
DisplayList interpolate(const DisplayList& from, const DisplayList& to, double progress);

// What a window draws while its drawing changes, by the time on the caller's
// clock. Each view that declares an animation for a value (see effects.h)
// moves with its own animation when that value changes, whatever else
// changes or moves around it; a change made in a transaction with an
// animation (see withAnimation) moves the whole drawing.
class Animator {
 public:
  // `next` replaces the drawing at `now`, moving there from what is shown at
  // `now` where an animation applies and motion is allowed, at once
  // elsewhere. Identified views that appear or disappear on the way go
  // through their transitions (see transition.h).
  void change(DisplayList next, std::optional<Animation> transaction, bool reduceMotion, double now);
  DisplayList frame(double now) const;
  // False once every animation ended; a repeating one never does.
  bool isRunning(double now) const;

 private:
  // One animation in progress over the commands of the animated group `key`
  // of the current drawing; the whole drawing when `key` is absent.
  struct Run {
    std::optional<std::string> key;
    DisplayList from;
    Animation animation;
    double start = 0;

    bool isRunning(double now) const { return animation.repeatsForever || now - start < animation.duration; }
  };

  // Where a run's commands are in the current drawing; absent when its view is gone.
  std::optional<std::pair<std::size_t, std::size_t>> rangeOf(const Run& run) const;

  DisplayList to_;
  std::vector<Run> runs_;  // outer ranges before the ranges nested in them
};

}  // namespace tovix::ui

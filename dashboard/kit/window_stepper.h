#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_stepper_input.h"
#include "dashboard/kit/window_text_style.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class WindowStepperSize { regular, stepCard };

enum class WindowStepperTyping { began, committed, cancelled };

// The kit's integer input: a minus cell, the value and a plus cell. The value
// steps with the cells (holding one repeats, on the loop `windowExecutor`
// names) or is typed: digits only, applied while in range, clamped on commit
// and undone by Escape. What it keeps while it is shown (the typed text, the
// value typing began from, the value's hover and focus, a held cell's repeat)
// it keeps as view state (see ui/state.h): it starts over when it appears
// again, and going while typing lowers WindowTypingEscape.
struct WindowStepper {
  ui::Binding<int> value;
  WindowStepperRange range;
  WindowStepperSize size = WindowStepperSize::regular;
  std::function<int(int value, bool increasing)> step = [](int, bool) { return 1; };
  std::function<std::string(int)> format = [](int v) { return std::to_string(v); };
  std::optional<std::string> unit;
  std::function<void(WindowStepperTyping)> onTyping = [](WindowStepperTyping) {};
  std::optional<std::string> typingPreview;

  // Whether the minus and plus cells are enabled.
  bool canDecrement() const { return range.lower < value(); }
  bool canIncrement() const { return value() < range.upper; }
  // One step down or up from the value, held at or inside the bound it moves
  // towards; typing is left alone.
  void stepBy(bool increasing) const;

  // What assistive technologies read and how they adjust the value.
  std::string accessibilityValue() const;
  void accessibilityIncrement() const;
  void accessibilityDecrement() const;

  WindowTextStyle textStyle() const;
  ui::View view() const;
};

}  // namespace tovix::dashboard

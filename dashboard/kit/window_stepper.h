#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dashboard/kit/window_press_repeat.h"
#include "dashboard/kit/window_stepper_input.h"
#include "dashboard/kit/window_text_style.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class WindowStepperSize { regular, stepCard };

enum class WindowStepperTyping { began, committed, cancelled };

// What a stepper remembers between redraws; its owner keeps it for as long as
// the stepper is on screen. Dropping it while typing lowers WindowTypingEscape.
struct WindowStepperState {
  explicit WindowStepperState(platform::Executor& loop) : repeat(loop) {}
  ~WindowStepperState();
  WindowStepperState(const WindowStepperState&) = delete;
  WindowStepperState& operator=(const WindowStepperState&) = delete;

  std::optional<std::string> typed;  // present exactly while typing
  int original = 0;                  // the value when typing began
  bool isHovered = false;            // the pointer is over the value
  bool isFocused = false;            // the value's text field has keyboard focus
  WindowPressRepeat repeat;
};

// The kit's integer input: a minus cell, the value and a plus cell. The value
// steps with the cells (holding one repeats) or is typed: digits only, applied
// while in range, clamped on commit and undone by Escape.
struct WindowStepper {
  ui::Binding<int> value;
  WindowStepperRange range;
  WindowStepperSize size = WindowStepperSize::regular;
  std::function<int(int value, bool increasing)> step = [](int, bool) { return 1; };
  std::function<std::string(int)> format = [](int v) { return std::to_string(v); };
  std::optional<std::string> unit;
  std::function<void(WindowStepperTyping)> onTyping = [](WindowStepperTyping) {};
  std::optional<std::string> typingPreview;
  std::shared_ptr<WindowStepperState> state;

  bool isTyping() const { return state->typed.has_value(); }

  // The cells' actions: typing is committed and focus given up first.
  void decrement() const;
  void increment() const;
  // Holding a cell down repeats its action until it is let go or disabled.
  void pressBegan(bool increasing) const;
  void pressEnded() const;

  // The text the value's field shows, and what an edit of it does.
  std::string fieldText() const;
  void setFieldText(std::string text) const;
  // Keyboard focus of the value's field moving to it (typing begins) or away (typing is committed).
  void setFocused(bool focused) const;
  // Return in the field.
  void submit() const;

  void begin() const;
  void commit() const;
  void cancel() const;

  // What assistive technologies read and how they adjust the value.
  std::string accessibilityValue() const;
  void accessibilityIncrement() const;
  void accessibilityDecrement() const;

  WindowTextStyle textStyle() const;
  ui::View view() const;

 private:
  bool canDecrement() const { return range.lower < value(); }
  bool canIncrement() const { return value() < range.upper; }
  void stepBy(bool increasing) const;
  void endTypingForStep() const;
  ui::View cell(const char* systemImage, bool enabled, bool increasing) const;
  ui::View valueCell(bool snapshot) const;
  ui::View field(bool snapshot) const;
};

}  // namespace tovix::dashboard

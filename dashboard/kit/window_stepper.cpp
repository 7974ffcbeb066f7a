#include "dashboard/kit/window_stepper.h"

#include <algorithm>
#include <vector>

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_focus_ring.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_typing_escape.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

double rowHeight(WindowStepperSize size) { return size == WindowStepperSize::stepCard ? 36 : 34; }

}  // namespace

WindowStepperState::~WindowStepperState() {
  if (typed) WindowTypingEscape::isActive = false;
}

void WindowStepper::stepBy(bool increasing) const {
  const long long current = value();
  const long long next = increasing ? current + step(value(), true) : current - step(value(), false);
  value.set(increasing ? static_cast<int>(std::min<long long>(range.upper, next))
                       : static_cast<int>(std::max<long long>(range.lower, next)));
}

void WindowStepper::endTypingForStep() const {
  if (!isTyping()) return;
  commit();
  setFocused(false);
}

void WindowStepper::decrement() const {
  endTypingForStep();
  stepBy(false);
}

void WindowStepper::increment() const {
  endTypingForStep();
  stepBy(true);
}

void WindowStepper::pressBegan(bool increasing) const {
  // The repeat lives in the state, so it reaches the state weakly.
  WindowStepper detached = *this;
  detached.state.reset();
  const std::weak_ptr<WindowStepperState> weak = state;
  const auto live = [detached, weak]() -> std::optional<WindowStepper> {
    auto s = weak.lock();
    if (!s) return std::nullopt;
    WindowStepper stepper = detached;
    stepper.state = std::move(s);
    return stepper;
  };
  state->repeat.begin(
      [live, increasing] {
        if (auto s = live()) increasing ? s->increment() : s->decrement();
      },
      [live, increasing] {
        auto s = live();
        return s && (increasing ? s->canIncrement() : s->canDecrement());
      });
}

void WindowStepper::pressEnded() const { state->repeat.end(); }

std::string WindowStepper::fieldText() const { return state->typed.value_or(format(value())); }

void WindowStepper::setFieldText(std::string text) const {
  if (!isTyping()) return;
  state->typed = WindowStepperInput::filtered(text, range);
  const std::optional<long long> n = WindowStepperInput::number(*state->typed);
  if (n && range.contains(*n) && *n != value()) value.set(static_cast<int>(*n));
}

void WindowStepper::setFocused(bool focused) const {
  if (state->isFocused == focused) return;
  state->isFocused = focused;
  focused ? begin() : commit();
}

void WindowStepper::submit() const {
  commit();
  setFocused(false);
}

void WindowStepper::begin() const {
  if (isTyping()) return;
  state->original = value();
  state->typed = format(value());
  WindowTypingEscape::isActive = true;
  onTyping(WindowStepperTyping::began);
}

void WindowStepper::commit() const {
  if (!isTyping()) return;
  const std::string typed = *state->typed;
  state->typed.reset();
  WindowTypingEscape::isActive = false;
  const std::optional<long long> n = WindowStepperInput::number(typed);
  const int committed = n ? range.clamped(*n) : state->original;
  if (committed != value()) value.set(committed);
  onTyping(WindowStepperTyping::committed);
}

void WindowStepper::cancel() const {
  if (!isTyping()) return;
  state->typed.reset();
  WindowTypingEscape::isActive = false;
  if (value() != state->original) value.set(state->original);
  onTyping(WindowStepperTyping::cancelled);
  setFocused(false);
}

std::string WindowStepper::accessibilityValue() const { return unit ? format(value()) + " " + *unit : format(value()); }

void WindowStepper::accessibilityIncrement() const { stepBy(true); }
void WindowStepper::accessibilityDecrement() const { stepBy(false); }

WindowTextStyle WindowStepper::textStyle() const {
  WindowTextStyle style = WindowType::rowTime;
  style.weight = ui::FontWeight::heavy;
  return size == WindowStepperSize::stepCard ? style.sized(14) : style;
}

ui::View WindowStepper::cell(const char* systemImage, bool enabled, bool increasing) const {
  const ui::View symbol = ui::Symbol(systemImage)
                              .font(ui::Font{"", 13, ui::FontWeight::semibold})
                              .foregroundColor(WindowColor::muted)
                              .frame(ui::FixedFrame{.width = 30, .height = rowHeight(size)});
  const WindowStepper stepper = *this;
  return windowPlainButton(WindowRadius::control, symbol,
                           [stepper, increasing] { increasing ? stepper.increment() : stepper.decrement(); })
      .disabled(!enabled)
      .opacity(enabled ? 1 : 0.4);
}

ui::View WindowStepper::field(bool snapshot) const {
  const auto styled = [this](const std::string& text) {
    return windowText(ui::Text(text), textStyle()).foregroundColor(WindowColor::ink).lineLimit(1);
  };
  if (snapshot) {
    std::vector<ui::View> shown{styled(typingPreview.value_or(format(value()))).fixedSize()};
    if (typingPreview) {
      shown.push_back(
          ui::Rectangle().foregroundColor(WindowColor::ink).frame(ui::FixedFrame{.width = 1.5, .height = 16}));
    }
    return ui::HStack({.spacing = 1}, std::move(shown));
  }
  const WindowStepper stepper = *this;
  const ui::View input = windowText(ui::TextField({.placeholder = "",
                                                   .text = {[stepper] { return stepper.fieldText(); },
                                                            [stepper](std::string t) { stepper.setFieldText(t); }},
                                                   .isFocused = {[stepper] { return stepper.state->isFocused; },
                                                                 [stepper](bool f) { stepper.setFocused(f); }},
                                                   .onSubmit = [stepper] { stepper.submit(); },
                                                   .selectsAllOnFocus = true}),
                                    textStyle())
                             .foregroundColor(WindowColor::ink);
  // The hidden sizing text makes the field as wide as what it shows, one digit wider while typing.
  ui::View sized = styled(isTyping() ? *state->typed + "0" : format(value())).opacity(0).overlay(input);
  if (isTyping()) sized = sized.background(WindowEscapeCatcher{false, [stepper] { stepper.cancel(); }}.view());
  return sized;
}

ui::View WindowStepper::valueCell(bool snapshot) const {
  const bool editing = isTyping() || typingPreview.has_value();
  const ui::Shape box{ui::ShapeKind::roundedRectangle, 7, true};
  ui::View shown =
      field(snapshot).padding(ui::Edges::horizontal(), editing ? 6 : 2).frame(ui::FixedFrame{.height = 26});
  if (editing) {
    shown = shown.background(ui::ZStack({ui::ShapeView(box).foregroundColor(WindowColor::white),
                                         ui::StrokeBorder(box, 1).foregroundColor(WindowColor::border)}));
  } else if (state->isHovered) {
    shown = shown.background(ui::ShapeView(box).foregroundColor(WindowColor::chip));
  }
  shown = windowFocusRing(shown, 7, editing).onHover([s = state](bool inside) { s->isHovered = inside; });
  std::vector<ui::View> items{shown};
  if (unit)
    items.push_back(
        windowText(ui::Text(*unit), textStyle()).foregroundColor(WindowColor::ink).lineLimit(1).fixedSize());
  return ui::HStack({.spacing = 4}, std::move(items));
}

ui::View WindowStepper::view() const {
  return ui::EnvironmentReader([stepper = *this](const ui::Environment& e) {
    const bool card = stepper.size == WindowStepperSize::stepCard;
    std::vector<ui::View> items{stepper.cell("minus", stepper.canDecrement(), false)};
    if (card) items.push_back(ui::Spacer(0));
    items.push_back(stepper.valueCell(e[windowSnapshotMode])
                        .help("Type a number")
                        .frame(ui::FlexibleFrame{.minWidth = card ? 52.0 : 34.0}));
    if (card) items.push_back(ui::Spacer(0));
    items.push_back(stepper.cell("plus", stepper.canIncrement(), true));
    ui::View row =
        ui::HStack({.spacing = 0}, std::move(items)).frame(ui::FixedFrame{.height = rowHeight(stepper.size)});
    if (card) row = row.frame(ui::FlexibleFrame{.maxWidth = ui::infinity});
    return row.overlay(ui::StrokeBorder({ui::ShapeKind::roundedRectangle, WindowRadius::control, true}, 1)
                           .foregroundColor(WindowColor::border));
  })
      // One element for assistive technologies, labelled by its caller; adjusting it leaves typing alone.
      .accessibilityElement()
      .accessibilityValue(accessibilityValue())
      .accessibilityAdjustableAction([stepper = *this](ui::AdjustmentDirection direction) {
        direction == ui::AdjustmentDirection::increment ? stepper.accessibilityIncrement()
                                                        : stepper.accessibilityDecrement();
      });
}

}  // namespace tovix::dashboard

#include "dashboard/kit/window_stepper.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_focus_ring.h"
#include "dashboard/kit/window_press_repeat.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_typing_escape.h"
#include "ui/state.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

double rowHeight(WindowStepperSize size) { return size == WindowStepperSize::stepCard ? 36 : 34; }

using Typed = std::optional<std::string>;

// What a shown stepper keeps that it does not draw: the repeat of a held cell,
// and the lowering of WindowTypingEscape when it goes while typing. Made once
// when the stepper is first shown; the window drops it with the stepper's
// other state at the end of the first pass that no longer shows the stepper.
struct StepperHold {
  StepperHold(platform::Executor* loop, ui::State<Typed> typed) : loop(loop), typed(std::move(typed)) {
    if (loop) repeat.emplace(*loop);
  }
  ~StepperHold() {
    if (typed->has_value()) WindowTypingEscape::isActive = false;
  }
  StepperHold(const StepperHold&) = delete;
  StepperHold& operator=(const StepperHold&) = delete;

  platform::Executor* loop;  // absent outside a window that names its loop: nothing repeats
  ui::State<Typed> typed;
  std::optional<WindowPressRepeat> repeat;
  bool pressStepped = false;  // the press on a cell stepped already, so the tap ending it does not
  unsigned presses = 0;       // the presses on the cells so far
};

// A stepper as the window shows it, with its view state. Copies live in the
// drawn tree's actions; they reach the hold weakly, so the repeat it runs,
// which holds a copy, keeps nothing alive.
struct ShownStepper {
  WindowStepper stepper;
  ui::State<Typed> typed;     // present exactly while typing
  ui::State<int> original;    // the value when typing began
  ui::State<bool> isHovered;  // the pointer is over the value
  ui::State<bool> isFocused;  // the value's text field has keyboard focus
  std::weak_ptr<StepperHold> hold;

  bool isTyping() const { return typed->has_value(); }

  // The cells' actions: typing is committed and focus given up first.
  void decrement() const {
    endTypingForStep();
    stepper.stepBy(false);
  }
  void increment() const {
    endTypingForStep();
    stepper.stepBy(true);
  }
  void endTypingForStep() const {
    if (!isTyping()) return;
    commit();
    setFocused(false);
  }
  bool canStep(bool increasing) const { return increasing ? stepper.canIncrement() : stepper.canDecrement(); }

  // A press on a cell steps at once and repeats while it is held and the cell
  // stays enabled; the tap that ends it then steps no more. Keyboard and
  // assistive presses only tap.
  void pressBegan(bool increasing) const {
    const auto h = hold.lock();
    if (!h || !h->repeat) return;  // the tap steps
    ++h->presses;
    h->pressStepped = canStep(increasing);
    const ShownStepper self = *this;
    h->repeat->begin([self, increasing] { increasing ? self.increment() : self.decrement(); },
                     [self, increasing] { return self.canStep(increasing); });
  }
  void pressEnded() const {
    const auto h = hold.lock();
    if (!h || !h->repeat) return;
    h->repeat->end();
    // A press let go over the cell taps right after this; one let go elsewhere
    // does not, and must leave the next tap (of the keyboard) its step.
    h->loop->post([weak = hold, press = h->presses] {
      if (const auto later = weak.lock(); later && later->presses == press) later->pressStepped = false;
    });
  }
  void tapped(bool increasing) const {
    if (const auto h = hold.lock(); h && std::exchange(h->pressStepped, false)) return;
    increasing ? increment() : decrement();
  }

  // The text the value's field shows, and what an edit of it does.
  std::string fieldText() const { return typed->value_or(stepper.format(stepper.value())); }
  void setFieldText(const std::string& text) const {
    if (!isTyping()) return;
    const std::string filtered = WindowStepperInput::filtered(text, stepper.range);
    typed.set(filtered);
    const std::optional<long long> n = WindowStepperInput::number(filtered);
    if (n && stepper.range.contains(*n) && *n != stepper.value()) stepper.value.set(static_cast<int>(*n));
  }
  // Keyboard focus of the value's field moving to it (typing begins) or away (typing is committed).
  void setFocused(bool focused) const {
    if (*isFocused == focused) return;
    isFocused.set(focused);
    focused ? begin() : commit();
  }
  // Return in the field.
  void submit() const {
    commit();
    setFocused(false);
  }

  void begin() const {
    if (isTyping()) return;
    original.set(stepper.value());
    typed.set(stepper.format(stepper.value()));
    WindowTypingEscape::isActive = true;
    stepper.onTyping(WindowStepperTyping::began);
  }
  void commit() const {
    if (!isTyping()) return;
    const std::string text = **typed;
    typed.set(std::nullopt);
    WindowTypingEscape::isActive = false;
    const std::optional<long long> n = WindowStepperInput::number(text);
    const int committed = n ? stepper.range.clamped(*n) : *original;
    if (committed != stepper.value()) stepper.value.set(committed);
    stepper.onTyping(WindowStepperTyping::committed);
  }
  void cancel() const {
    if (!isTyping()) return;
    typed.set(std::nullopt);
    WindowTypingEscape::isActive = false;
    if (stepper.value() != *original) stepper.value.set(*original);
    stepper.onTyping(WindowStepperTyping::cancelled);
    setFocused(false);
  }

  ui::View cell(const char* systemImage, bool enabled, bool increasing) const;
  ui::View field(bool snapshot) const;
  ui::View valueCell(bool snapshot) const;
  ui::View row(bool snapshot) const;
};

ui::View ShownStepper::cell(const char* systemImage, bool enabled, bool increasing) const {
  const ui::View symbol = ui::Symbol(systemImage)
                              .font(ui::Font{"", 13, ui::FontWeight::semibold})
                              .foregroundColor(WindowColor::muted)
                              .frame(ui::FixedFrame{.width = 30, .height = rowHeight(stepper.size)});
  const ShownStepper self = *this;
  return windowPlainButton(WindowRadius::control, symbol, [self, increasing] { self.tapped(increasing); })
      .onPress([self, increasing](bool down) { down ? self.pressBegan(increasing) : self.pressEnded(); })
      .disabled(!enabled)
      .opacity(enabled ? 1 : 0.4);
}

ui::View ShownStepper::field(bool snapshot) const {
  const auto styled = [this](const std::string& text) {
    return windowText(ui::Text(text), stepper.textStyle()).foregroundColor(WindowColor::ink).lineLimit(1);
  };
  if (snapshot) {
    std::vector<ui::View> shown{styled(stepper.typingPreview.value_or(stepper.format(stepper.value()))).fixedSize()};
    if (stepper.typingPreview) {
      shown.push_back(
          ui::Rectangle().foregroundColor(WindowColor::ink).frame(ui::FixedFrame{.width = 1.5, .height = 16}));
    }
    return ui::HStack({.spacing = 1}, std::move(shown));
  }
  const ShownStepper self = *this;
  const ui::View input =
      windowText(
          ui::TextField({.placeholder = "",
                         .text = {[self] { return self.fieldText(); }, [self](std::string t) { self.setFieldText(t); }},
                         .isFocused = {[self] { return *self.isFocused; }, [self](bool f) { self.setFocused(f); }},
                         .onSubmit = [self] { self.submit(); },
                         .selectsAllOnFocus = true}),
          stepper.textStyle())
          .foregroundColor(WindowColor::ink);
  // The hidden sizing text makes the field as wide as what it shows, one digit wider while typing.
  ui::View sized = styled(isTyping() ? **typed + "0" : stepper.format(stepper.value())).opacity(0).overlay(input);
  if (isTyping()) sized = sized.background(WindowEscapeCatcher{false, [self] { self.cancel(); }}.view());
  return sized;
}

ui::View ShownStepper::valueCell(bool snapshot) const {
  const bool editing = isTyping() || stepper.typingPreview.has_value();
  const ui::Shape box{ui::ShapeKind::roundedRectangle, 7, true};
  ui::View shown =
      field(snapshot).padding(ui::Edges::horizontal(), editing ? 6 : 2).frame(ui::FixedFrame{.height = 26});
  if (editing) {
    shown = shown.background(ui::ZStack({ui::ShapeView(box).foregroundColor(WindowColor::white),
                                         ui::StrokeBorder(box, 1).foregroundColor(WindowColor::border)}));
  } else if (*isHovered) {
    shown = shown.background(ui::ShapeView(box).foregroundColor(WindowColor::chip));
  }
  // Set straight from the pointer, outside any animation.
  shown = windowFocusRing(shown, 7, editing).onHover([hovered = isHovered](bool inside) { hovered.set(inside); });
  std::vector<ui::View> items{shown};
  if (stepper.unit)
    items.push_back(windowText(ui::Text(*stepper.unit), stepper.textStyle())
                        .foregroundColor(WindowColor::ink)
                        .lineLimit(1)
                        .fixedSize());
  return ui::HStack({.spacing = 4}, std::move(items));
}

ui::View ShownStepper::row(bool snapshot) const {
  const bool card = stepper.size == WindowStepperSize::stepCard;
  std::vector<ui::View> items{cell("minus", stepper.canDecrement(), false)};
  if (card) items.push_back(ui::Spacer(0));
  items.push_back(valueCell(snapshot).help("Type a number").frame(ui::FlexibleFrame{.minWidth = card ? 52.0 : 34.0}));
  if (card) items.push_back(ui::Spacer(0));
  items.push_back(cell("plus", stepper.canIncrement(), true));
  ui::View shown =
      ui::HStack({.spacing = 0}, std::move(items)).frame(ui::FixedFrame{.height = rowHeight(stepper.size)});
  if (card) shown = shown.frame(ui::FlexibleFrame{.maxWidth = ui::infinity});
  return shown.overlay(ui::StrokeBorder({ui::ShapeKind::roundedRectangle, WindowRadius::control, true}, 1)
                           .foregroundColor(WindowColor::border));
}

}  // namespace

void WindowStepper::stepBy(bool increasing) const {
  const long long current = value();
  const long long next = increasing ? current + step(value(), true) : current - step(value(), false);
  value.set(increasing ? static_cast<int>(std::min<long long>(range.upper, next))
                       : static_cast<int>(std::max<long long>(range.lower, next)));
}

std::string WindowStepper::accessibilityValue() const { return unit ? format(value()) + " " + *unit : format(value()); }

void WindowStepper::accessibilityIncrement() const { stepBy(true); }
void WindowStepper::accessibilityDecrement() const { stepBy(false); }

WindowTextStyle WindowStepper::textStyle() const {
  WindowTextStyle style = WindowType::rowTime;
  style.weight = ui::FontWeight::heavy;
  return size == WindowStepperSize::stepCard ? style.sized(14) : style;
}

ui::View WindowStepper::view() const {
  return ui::EnvironmentReader([stepper = *this](const ui::Environment& e) {
           const bool snapshot = e[windowSnapshotMode];
           platform::Executor* loop = e[windowExecutor];
           return ui::WithState<Typed>(std::nullopt, [=](const ui::State<Typed>& typed) {
             return ui::WithState<int>(0, [=](const ui::State<int>& original) {
               return ui::WithState<bool>(false, [=](const ui::State<bool>& isHovered) {
                 return ui::WithState<bool>(false, [=](const ui::State<bool>& isFocused) {
                   return ui::WithLazyState<std::shared_ptr<StepperHold>>(
                       [loop, typed] { return std::make_shared<StepperHold>(loop, typed); },
                       [=](const ui::State<std::shared_ptr<StepperHold>>& hold) {
                         return ShownStepper{stepper, typed, original, isHovered, isFocused, *hold}.row(snapshot);
                       });
                 });
               });
             });
           });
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

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_motion.h"
#include "dashboard/kit/window_radius.h"
#include "ui/binding.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

// `regular`: tall segments with an optional second line sharing the width
// offered; `inline`: compact one-line segments that hug their titles.
// (`inline_` because `inline` is a keyword.)
enum class WindowSegmentedStyle { regular, inline_ };

template <class Value>
struct WindowSegmentOption {
  Value value;
  std::string title;
  std::optional<std::string> subtitle;  // regular style only

  const Value& id() const { return value; }
};

// The look of one segment's label, raised when selected.
ui::View windowSegmentLabel(const std::string& title, const std::optional<std::string>& subtitle,
                            WindowSegmentedStyle style, bool selected);
// The rounded track around the segments.
ui::View windowSegmentTrack(std::vector<ui::View> segments, WindowSegmentedStyle style);

// A rounded track of buttons, one per option, the one equal to the selection
// drawn raised. Clicking a segment writes its value, also when it is selected.
template <class Value>
struct WindowSegmented {
  std::vector<WindowSegmentOption<Value>> options;
  ui::Binding<Value> selection;
  WindowSegmentedStyle style = WindowSegmentedStyle::regular;

  ui::View view() const {
    return ui::EnvironmentReader([control = *this](const ui::Environment& e) {
      const auto motion = WindowMotion::animation(WindowMotion::change, e[ui::accessibilityReduceMotion]);
      const Value current = control.selection();
      std::vector<ui::View> segments;
      for (const auto& option : control.options) {
        const bool selected = option.value == current;
        const ui::View label = windowSegmentLabel(option.title, option.subtitle, control.style, selected);
        segments.push_back(
            ui::accessibilitySelected(windowPlainButton(WindowRadius::control, label,
                                                        [selection = control.selection, value = option.value, motion] {
                                                          ui::withAnimation(motion, [&] { selection.set(value); });
                                                        }),
                                      selected));
      }
      return windowSegmentTrack(std::move(segments), control.style);
    });
  }
};

}  // namespace tovix::dashboard

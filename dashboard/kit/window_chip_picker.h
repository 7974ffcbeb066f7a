#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dashboard/kit/flow_wrap_layout.h"
#include "dashboard/kit/window_art_name.h"
#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_chip.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_space.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

template <class Value>
struct WindowChipOption {
  Value value;
  std::string title;
  std::optional<WindowArtName> art;
  std::optional<std::string> file;
  bool isEnabled = true;

  const Value& id() const { return value; }
};

// A single-choice picker of chips that wrap onto as many lines as the width
// needs. It shows the selection it is given and reports every pick, also of
// the selected chip; what a repeated pick means is its owner's decision.
template <class Value>
struct WindowChipPicker {
  std::vector<WindowChipOption<Value>> options;
  std::optional<Value> selection;
  std::function<void(const Value&)> pick;

  ui::View view() const {
    std::vector<ui::View> chips;
    for (const auto& option : options) {
      const bool selected = selection && *selection == option.value;
      const ui::View face =
          WindowChip{option.title, option.art, option.file, WindowChipStyle::plain, true, selected}.view();
      const ui::View button =
          windowPlainButton(WindowRadius::control, face, [pick = pick, value = option.value] { pick(value); })
              .disabled(!option.isEnabled)
              .opacity(option.isEnabled ? 1 : 0.45);
      chips.push_back(ui::accessibilitySelected(button, selected));
    }
    return ui::CustomLayout(std::make_shared<FlowWrapLayout>(WindowSpace::s), std::move(chips));
  }
};

}  // namespace tovix::dashboard

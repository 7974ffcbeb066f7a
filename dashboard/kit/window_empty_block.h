#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_art_name.h"
#include "dashboard/kit/window_button_role.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The button under an empty block's text.
struct WindowBlockAction {
  std::string title;
  WindowButtonRole role = WindowButtonRole::secondary;
  std::optional<std::string> systemImage;
  std::function<void()> perform;
};

// What a card shows when it has nothing to list: art, a title, a wrapped
// explanation and an optional button, centred in all the room offered.
struct WindowEmptyBlock {
  WindowArtName art;
  std::string title;
  std::string text;
  std::optional<WindowBlockAction> action;

  ui::View view() const;
};

}  // namespace tovix::dashboard

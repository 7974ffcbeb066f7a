#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A one-button message.
struct WindowMessage {
  std::string id;
  std::string title;
  std::optional<std::string> message;
  std::string dismissLabel = "OK";
};

// The card of a message; Return presses its button.
struct WindowMessageCard {
  WindowMessage message;
  std::function<void()> dismiss;

  ui::View view() const;
};

// `view` showing the message `item` holds; its button, Escape and a click on
// the backdrop clear it. A new message replaces the shown one in place.
ui::View windowMessage(const ui::View& view, ui::Binding<std::optional<WindowMessage>> item);

}  // namespace tovix::dashboard

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

enum class WindowConfirmTone { primary, destructive };

// A question asked before a destructive or disruptive action.
struct WindowConfirmation {
  std::string title;
  std::optional<std::string> message;
  std::string confirmLabel;
  std::string cancelLabel = "Cancel";
  WindowConfirmTone tone = WindowConfirmTone::primary;
};

// The two-button card of a confirmation; Return presses the confirming button.
struct WindowConfirmationCard {
  WindowConfirmation confirmation;
  std::function<void()> cancel;
  std::function<void()> confirm;

  ui::View view() const;
};

// `view` asking `confirmation` while `isPresented`. Cancel, Escape and a click
// on the backdrop close it; confirming runs `onConfirm`, then closes it.
ui::View windowConfirmation(const ui::View& view, const WindowConfirmation& confirmation, ui::Binding<bool> isPresented,
                            std::function<void()> onConfirm);

}  // namespace tovix::dashboard

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control/notifications/notification_message.h"

namespace tovix::app {

// What a pending request's card in the menu-bar panel shows: its texts and the answer buttons, in order.
struct MenuBarRequestCardModel {
  enum class Action { allow, deny, openTerminal };
  struct Button {
    Action action;
    std::string label;
    std::string accessibilityLabel;
    bool operator==(const Button&) const = default;
  };

  platform::Uuid id;
  std::string title;
  std::optional<std::string> body;
  std::vector<Button> buttons;

  // An agent that answers in its own terminal gets one "Open Terminal" button instead of Allow and Deny.
  static MenuBarRequestCardModel make(const control::NotificationMessage& request, bool isTerminalFallback);
};

}  // namespace tovix::app

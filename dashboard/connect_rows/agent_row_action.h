#pragma once

#include <functional>
#include <string>
#include <variant>

#include "dashboard/kit/window_confirmation.h"

namespace tovix::dashboard {

// One trailing button of a connection row; two actions of a row have
// different titles.
struct AgentRowAction {
  struct Primary {};
  struct Secondary {};
  struct Link {};
  // Asks this question first and performs only when the user confirms.
  struct Destructive {
    WindowConfirmation confirmation;
  };
  using Style = std::variant<Destructive, Primary, Secondary, Link>;

  std::string title;
  Style style = Primary{};
  bool isDisabled = false;
  std::function<void()> perform;
};

}  // namespace tovix::dashboard

#include "app/menu_bar_request_card_model.h"

namespace tovix::app {

MenuBarRequestCardModel MenuBarRequestCardModel::make(const control::NotificationMessage& request,
                                                      bool isTerminalFallback) {
  const auto button = [&](Action action, const std::string& label) {
    return Button{action, label, label + (action == Action::openTerminal ? " for " : " ") + request.title};
  };
  std::vector<Button> buttons;
  if (isTerminalFallback) {
    buttons = {button(Action::openTerminal, "Open Terminal")};
  } else {
    buttons = {button(Action::allow, "Allow"), button(Action::deny, "Deny")};
  }
  return {request.id, request.title, request.body, std::move(buttons)};
}

}  // namespace tovix::app

#include "dashboard/connect_rows/agent_row_actions.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_spinner.h"
#include "ui/for_each.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

struct RoleOf {
  WindowButtonRole operator()(const AgentRowAction::Destructive&) const { return WindowButtonRole::mutedLink; }
  WindowButtonRole operator()(const AgentRowAction::Primary&) const { return WindowButtonRole::primary; }
  WindowButtonRole operator()(const AgentRowAction::Secondary&) const { return WindowButtonRole::secondary; }
  WindowButtonRole operator()(const AgentRowAction::Link&) const { return WindowButtonRole::link; }
};

ui::View button(const AgentRowAction& action, std::function<void()> press) {
  const WindowButtonStyle style{.role = std::visit(RoleOf{}, action.style), .size = WindowButtonSize::small};
  return windowButton(style, WindowButtonLabel{.title = action.title, .size = WindowButtonSize::small}.view(),
                      std::move(press))
      .disabled(action.isDisabled);
}

ui::View actionButton(const AgentRowAction& action) {
  const auto* destructive = std::get_if<AgentRowAction::Destructive>(&action.style);
  if (!destructive) return button(action, action.perform);
  return ui::WithState<bool>(false, [action,
                                     confirmation = destructive->confirmation](const ui::State<bool>& confirming) {
    return windowConfirmation(button(action, [confirming] { confirming.set(true); }), confirmation,
                              confirming.binding(), action.perform);
  });
}

}  // namespace

ui::View AgentRowActions::view() const {
  std::vector<ui::View> items;
  if (isBusy) {
    items.push_back(WindowSpinner{.size = 14, .color = WindowColor::ink}.view());
  } else {
    items = ui::ForEach(actions, [](const AgentRowAction& action) { return action.title; }, actionButton);
  }
  return ui::HStack({.spacing = 10}, std::move(items)).fixedSize();
}

}  // namespace tovix::dashboard

#include "dashboard/kit/window_message.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_default_action.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_modal_body.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowMessageCard::view() const {
  const ui::View button = windowButton({WindowButtonRole::primary, WindowButtonSize::regular, false},
                                       WindowButtonLabel{message.dismissLabel}.view(), dismiss);
  return windowDefaultAction(
      windowModalBody(message.title, message.message, WindowColor::orange, ui::HStack({ui::Spacer(), button})),
      dismiss);
}

ui::View windowMessage(const ui::View& view, ui::Binding<std::optional<WindowMessage>> item) {
  return windowModal<WindowMessage>(view, item, WindowModalDismissal::backdropOrEscape, {},
                                    [item](const WindowMessage& shown) {
                                      return WindowMessageCard{shown, [item] { item.set(std::nullopt); }}.view();
                                    });
}

}  // namespace tovix::dashboard

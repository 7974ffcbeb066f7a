#include "dashboard/kit/window_confirmation.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_default_action.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_modal_body.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowConfirmationCard::view() const {
  const bool destructive = confirmation.tone == WindowConfirmTone::destructive;
  const ui::View cancelButton = windowButton({WindowButtonRole::secondary, WindowButtonSize::regular, false},
                                             WindowButtonLabel{confirmation.cancelLabel}.view(), cancel);
  const ui::View confirmButton = windowButton(
      {destructive ? WindowButtonRole::destructive : WindowButtonRole::primary, WindowButtonSize::regular, false},
      WindowButtonLabel{confirmation.confirmLabel}.view(), confirm);
  const ui::View buttons = ui::HStack({.spacing = 10}, {ui::Spacer(), cancelButton, confirmButton});
  return windowDefaultAction(windowModalBody(confirmation.title, confirmation.message,
                                             destructive ? WindowColor::danger : WindowColor::orange, buttons),
                             confirm);
}

ui::View windowConfirmation(const ui::View& view, const WindowConfirmation& confirmation, ui::Binding<bool> isPresented,
                            std::function<void()> onConfirm) {
  return windowModal(view, isPresented, WindowModalDismissal::backdropOrEscape, [confirmation, isPresented, onConfirm] {
    return WindowConfirmationCard{confirmation, [isPresented] { isPresented.set(false); },
                                  [isPresented, onConfirm] {
                                    onConfirm();
                                    isPresented.set(false);
                                  }}
        .view();
  });
}

}  // namespace tovix::dashboard

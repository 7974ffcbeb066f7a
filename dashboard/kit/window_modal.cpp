#include "dashboard/kit/window_modal.h"

#include <vector>

#include "ui/views.h"

namespace tovix::dashboard {

ui::View presentingModal(const ui::View& view, std::function<WindowModalItem(const ui::Anchor& bounds)> item) {
  // Published from an overlay, which comes after the content in view order.
  return view.overlay(ui::Spacer(0).anchorPreference<std::vector<WindowModalItem>>(
      windowModalPreferenceKey,
      [item](const ui::Anchor& bounds) { return std::vector<WindowModalItem>{item(bounds)}; }));
}

ui::View windowModal(const ui::View& view, std::string id, ui::Binding<bool> isPresented,
                     WindowModalDismissal dismissal, std::function<ui::View()> card) {
  if (!isPresented()) return view;
  return presentingModal(view, [id, isPresented, dismissal, card](const ui::Anchor&) {
    return WindowModalItem{id, WindowModalItem::Placement::centered(), dismissal,
                           [isPresented] { isPresented.set(false); }, card()};
  });
}

}  // namespace tovix::dashboard

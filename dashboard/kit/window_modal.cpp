#include "dashboard/kit/window_modal.h"

#include <vector>

#include "ui/state.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View presentingModal(const ui::View& view, bool isPresented,
                         std::function<WindowModalItem(const platform::Uuid& id, const ui::Anchor& bounds)> item) {
  return ui::WithLazyState<platform::Uuid>(
      &platform::Uuid::random, [view, isPresented, item](const ui::State<platform::Uuid>& id) {
        // Published from an overlay, which comes after the content in view order.
        return view.overlay(ui::Spacer(0).anchorPreference<std::vector<WindowModalItem>>(
            windowModalPreferenceKey, [isPresented, item, id = *id](const ui::Anchor& bounds) {
              return isPresented ? std::vector<WindowModalItem>{item(id, bounds)} : std::vector<WindowModalItem>{};
            }));
      });
}

ui::View windowModal(const ui::View& view, ui::Binding<bool> isPresented, WindowModalDismissal dismissal,
                     std::function<ui::View()> card) {
  return presentingModal(view, isPresented(),
                         [isPresented, dismissal, card](const platform::Uuid& id, const ui::Anchor&) {
                           return WindowModalItem{id, WindowModalItem::Placement::centered(), dismissal,
                                                  [isPresented] { isPresented.set(false); }, card()};
                         });
}

}  // namespace tovix::dashboard

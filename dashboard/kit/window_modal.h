#pragma once

#include <functional>
#include <optional>

#include "dashboard/kit/window_modal_item.h"
#include "platform/uuid.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// `view` presenting `card` in the middle of the window while `isPresented`;
// closing it sets the flag to false.
ui::View windowModal(const ui::View& view, ui::Binding<bool> isPresented, WindowModalDismissal dismissal,
                     std::function<ui::View()> card);

// `view` presenting a card built from `item` while it holds one. Closing runs
// `dismiss` when given, else clears the item.
template <class Item>
ui::View windowModal(const ui::View& view, ui::Binding<std::optional<Item>> item, WindowModalDismissal dismissal,
                     std::function<void()> dismiss, std::function<ui::View(const Item&)> card) {
  const std::optional<Item> current = item();
  if (!dismiss) dismiss = [item] { item.set(std::nullopt); };
  ui::Binding<bool> presented{[present = current.has_value()] { return present; },
                              [dismiss](bool p) {
                                if (!p) dismiss();
                              }};
  return windowModal(view, presented, dismissal, [current, card] { return card(*current); });
}

// The presenter of windowModal and windowPopover: `view` as it is, adding
// while `isPresented` the item `item` builds from the presenter's id and
// `view`'s bounds to what `view` presents, after everything presented inside
// it. The id is a fresh random UUID the presenter keeps as view state from
// when it is first shown for as long as it is shown, so its modal keeps one
// identity across renders; `view` keeps its place in the tree whether or not
// the presenter presents, and so its own state.
ui::View presentingModal(const ui::View& view, bool isPresented,
                         std::function<WindowModalItem(const platform::Uuid& id, const ui::Anchor& bounds)> item);

}  // namespace tovix::dashboard

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_modal_item.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// `view` presenting `card` in the middle of the window while `isPresented`;
// closing it sets the flag to false. `id` names the presenter and must stay the
// same while it lives.
ui::View windowModal(const ui::View& view, std::string id, ui::Binding<bool> isPresented,
                     WindowModalDismissal dismissal, std::function<ui::View()> card);

// `view` presenting a card built from `item` while it holds one. Closing runs
// `dismiss` when given, else clears the item.
template <class Item>
ui::View windowModal(const ui::View& view, std::string id, ui::Binding<std::optional<Item>> item,
                     WindowModalDismissal dismissal, std::function<void()> dismiss,
                     std::function<ui::View(const Item&)> card) {
  const std::optional<Item> current = item();
  if (!dismiss) dismiss = [item] { item.set(std::nullopt); };
  ui::Binding<bool> presented{[present = current.has_value()] { return present; },
                              [dismiss](bool p) {
                                if (!p) dismiss();
                              }};
  return windowModal(view, std::move(id), presented, dismissal, [current, card] { return card(*current); });
}

// Adds `item` to what `view` presents, after everything presented inside it.
ui::View presentingModal(const ui::View& view, std::function<WindowModalItem(const ui::Anchor& bounds)> item);

}  // namespace tovix::dashboard

#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/view.h"

namespace tovix::ui {

// One view per item, each identified by the item's id (see View::id), to go
// among a stack's children. A view keeps its identity, and with it what the
// window knows of it (hovered, pressed), when items are inserted, removed or
// reordered around it. Ids must differ between items.
template <std::ranges::input_range Items, class IdOf, class Body>
  requires std::convertible_to<std::invoke_result_t<IdOf&, std::ranges::range_reference_t<Items>>, std::string> &&
           std::convertible_to<std::invoke_result_t<Body&, std::ranges::range_reference_t<Items>>, View>
std::vector<View> ForEach(Items&& items, IdOf id, Body body) {
  std::vector<View> views;
  for (auto&& item : items) views.push_back(View(body(item)).id(std::string(id(item))));
  return views;
}

}  // namespace tovix::ui

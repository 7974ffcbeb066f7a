#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// A pull-down menu in two pieces, so that its owner decides where the open
// list goes: a borderless button with the label and a chevron that opens and
// closes it, and the list of items, a divider before each item that asks for
// one. Picking an item closes the menu and runs the item.
struct PanelMenu {
  struct Item {
    std::string title;
    std::function<void()> action;
    bool dividerBefore = false;
  };

  std::string label;
  std::vector<Item> items;
  ui::Binding<bool> isOpen;

  ui::View button() const;
  ui::View list() const;
};

}  // namespace tovix::apps::panel

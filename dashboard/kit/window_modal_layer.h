#pragma once

#include <string>
#include <vector>

#include "dashboard/kit/window_modal_item.h"
#include "ui/view.h"

namespace tovix::dashboard {

// `view` with every modal presented inside it drawn above it, each over its
// own backdrop, the last on top; Escape closes the top one unless it is
// `never`. The modals go no further up, so an outer layer never draws them.
ui::View windowModalLayer(const ui::View& view);

// The ids of `items` joined, the value the stack animates its changes by.
std::string modalIds(const std::vector<WindowModalItem>& items);

}  // namespace tovix::dashboard

#pragma once

#include <functional>

#include "dashboard/kit/window_modal_item.h"
#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// `view` presenting a small floating card beside itself while `isPresented`,
// with an arrow towards it. A click outside the card or Escape (while it is the
// top modal) closes it.
ui::View windowPopover(const ui::View& view, ui::Binding<bool> isPresented, std::function<ui::View()> content);

// How the modal layer draws an anchored item whose source is `source` in the
// layer's space: a transparent backdrop that closes it, and the placed card.
ui::View anchoredModalLayer(const WindowModalItem& item, ui::Rect source);

}  // namespace tovix::dashboard

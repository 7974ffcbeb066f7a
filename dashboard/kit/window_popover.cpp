#include "dashboard/kit/window_popover.h"

#include <memory>

#include "dashboard/kit/window_floating_card.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_popover_arrow.h"
#include "dashboard/kit/window_popover_placement.h"
#include "dashboard/kit/window_radius.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowPopover(const ui::View& view, ui::Binding<bool> isPresented, std::function<ui::View()> content) {
  return presentingModal(
      view, isPresented(), [isPresented, content](const platform::Uuid& id, const ui::Anchor& bounds) {
        return WindowModalItem{id, WindowModalItem::Placement::anchored(bounds), WindowModalDismissal::backdropOrEscape,
                               [isPresented] { isPresented.set(false); }, content()};
      });
}

ui::View anchoredModalLayer(const WindowModalItem& item, ui::Rect source) {
  const ui::View backdrop = ui::Rectangle().foregroundColor(ui::Color::clear()).onTapGesture(item.dismiss);
  const ui::View placed =
      ui::CustomLayout(std::make_shared<WindowPopoverPlacement>(source),
                       {windowFloatingCard(item.content, WindowRadius::item, std::nullopt),
                        WindowPopoverArrow{ui::Edge::top}.view(), WindowPopoverArrow{ui::Edge::bottom}.view()});
  return ui::ZStack(ui::Alignment::topLeading(), {backdrop, placed});
}

}  // namespace tovix::dashboard

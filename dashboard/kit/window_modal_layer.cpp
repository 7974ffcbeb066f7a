#include "dashboard/kit/window_modal_layer.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_motion.h"
#include "dashboard/kit/window_popover.h"
#include "dashboard/kit/window_space.h"
#include "ui/effects.h"
#include "ui/layout_node.h"
#include "ui/preference_layer.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View centeredLayer(const WindowModalItem& item) {
  const bool closesOnClick = item.dismissal == WindowModalDismissal::backdropOrEscape;
  // The backdrop takes every click, so none reaches the page; only some close.
  const ui::View backdrop = ui::Rectangle().foregroundColor(WindowColor::scrim).onTapGesture([item, closesOnClick] {
    if (closesOnClick) item.dismiss();
  });
  return ui::ZStack({backdrop, item.content.padding(WindowSpace::xxl)});
}

ui::View modalStack(const std::vector<WindowModalItem>& items, const ui::LayoutNode& window) {
  std::vector<ui::View> layers;
  for (const WindowModalItem& item : items) {
    const ui::View layer = item.placement.kind == WindowModalItem::Placement::Kind::anchored
                               ? anchoredModalLayer(item, window.resolve(item.placement.anchor))
                               : centeredLayer(item);
    layers.push_back(layer.id(item.id.text()));
  }
  const ui::Environment& e = window.environment();
  ui::View stack = ui::ZStack(ui::Alignment::topLeading(), std::move(layers));
  if (!e[windowSnapshotMode] && !items.empty() && items.back().dismissal != WindowModalDismissal::never) {
    stack = stack.background(WindowEscapeCatcher{true, items.back().dismiss}.view());
  }
  return ui::animation(stack, WindowMotion::animation(WindowMotion::change, e[ui::accessibilityReduceMotion]),
                       modalIds(items));
}

}  // namespace

std::string modalIds(const std::vector<WindowModalItem>& items) {
  std::string ids;
  for (const WindowModalItem& item : items) ids += item.id.text() + "\n";
  return ids;
}

ui::View windowModalLayer(const ui::View& view) {
  return ui::hidingPreference(
      ui::overlayPreferenceValue<std::vector<WindowModalItem>>(view, windowModalPreferenceKey, modalStack),
      windowModalPreferenceKey);
}

}  // namespace tovix::dashboard

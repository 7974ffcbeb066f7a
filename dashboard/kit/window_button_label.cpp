#include "dashboard/kit/window_button_label.h"

#include <vector>

#include "dashboard/kit/window_kbd.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View symbol(const std::string& name, double size, ui::FontWeight weight) {
  return ui::Symbol(name).font(ui::Font{"", size, weight});
}

}  // namespace

ui::View WindowButtonLabel::view() const {
  const WindowButtonMetrics& m = metrics(size);
  std::vector<ui::View> items;
  if (systemImage) items.push_back(symbol(*systemImage, m.leadingSymbolSize, ui::FontWeight::semibold));
  items.push_back(ui::Text(title));
  if (trailingSystemImage) items.push_back(symbol(*trailingSystemImage, m.trailingSymbolSize, ui::FontWeight::bold));
  if (kbd) items.push_back(WindowKbd{*kbd, 20, std::nullopt}.view().padding(ui::Edge::leading, 2));
  return ui::HStack({.spacing = trailingSystemImage ? 4 : 8}, std::move(items));
}

}  // namespace tovix::dashboard

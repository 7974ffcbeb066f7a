#include "dashboard/kit/window_text.h"

namespace tovix::dashboard {

ui::View windowText(const ui::View& view, const WindowTextStyle& style) { return view.font(style.font()); }

ui::View windowLineBox(const ui::View& view, const WindowTextStyle& style) {
  if (!style.lineHeight) return view;
  return view.frame(ui::FixedFrame{.height = style.lineHeight, .alignment = ui::Alignment::leading()});
}

}  // namespace tovix::dashboard

#include "dashboard/kit/window_text.h"

#include "ui/text_style.h"

namespace tovix::dashboard {

ui::View windowText(const ui::View& view, const WindowTextStyle& style) {
  return view.transformEnvironment([style](ui::Environment& e) {
    e.font = style.font();
    e.set(ui::tracking, style.tracking);
    e.set(ui::textCase, style.uppercase ? std::optional(ui::TextCase::uppercase) : std::nullopt);
    e.set(ui::monospacedDigits, style.monospacedDigits);
  });
}

ui::View windowLineBox(const ui::View& view, const WindowTextStyle& style) {
  if (!style.lineHeight) return view;
  return view.frame(ui::FixedFrame{.height = style.lineHeight, .alignment = ui::Alignment::leading()});
}

}  // namespace tovix::dashboard

#include "dashboard/kit/window_wrapped_text.h"

#include "dashboard/kit/window_text.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowWrappedText(const std::string& text, const WindowTextStyle& style, ui::Color color) {
  return ui::fixedSize(windowText(ui::Text(text), style).foregroundColor(color), false, true);
}

}  // namespace tovix::dashboard

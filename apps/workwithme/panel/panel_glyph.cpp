#include "apps/workwithme/panel/panel_glyph.h"

#include "dashboard/kit/window_fonts.h"
#include "ui/views.h"

namespace tovix::apps::panel {

ui::View panelGlyph(std::string symbol, double size, ui::Color color, double frame) {
  constexpr auto weight = ui::FontWeight::semibold;
  return ui::Symbol(std::move(symbol))
      .font({std::string(dashboard::WindowFonts::bricolage(weight)), size, weight})
      .foregroundColor(color)
      .frame(ui::FixedFrame{.width = frame, .height = frame});
}

}  // namespace tovix::apps::panel

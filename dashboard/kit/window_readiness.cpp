#include "dashboard/kit/window_readiness.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowReadiness::view() const {
  const ui::View mark =
      isReady
          ? ui::ZStack({ui::Circle().foregroundColor(WindowColor::ink).frame(ui::FixedFrame{.width = 14, .height = 14}),
                        ui::Symbol("checkmark")
                            .font(ui::Font{"", 8, ui::FontWeight::heavy})
                            .foregroundColor(ui::Color::white())})
          : ui::StrokeBorder({ui::ShapeKind::circle}, 2)
                .foregroundColor(WindowColor::pink)
                .frame(ui::FixedFrame{.width = 10, .height = 10})
                .frame(ui::FixedFrame{.width = 14, .height = 14});
  const ui::View label = windowText(ui::Text(text.value_or(isReady ? "Ready" : "Missing")), WindowType::tag)
                             .foregroundColor(isReady ? WindowColor::ink : WindowColor::pink)
                             .lineLimit(1);
  return ui::HStack({.spacing = 6}, {mark, label}).fixedSize();
}

}  // namespace tovix::dashboard

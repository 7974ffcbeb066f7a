#include "dashboard/doctor_view/connection_doctor_status_mark.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::doctor {

using dashboard::WindowColor;

ui::View ConnectionDoctorStatusMark::view() const {
  struct Look {
    ui::View circle;
    const char* glyph;
    ui::Color glyphColor;
    const char* label;
  };
  const Look look = [this]() -> Look {
    switch (status) {
      case agents::HookCheck::Status::ok:
        return {ui::Circle().foregroundColor(WindowColor::ink), "checkmark", ui::Color::white(), "OK"};
      case agents::HookCheck::Status::warning:
        return {ui::StrokeBorder({ui::ShapeKind::circle}, 2).foregroundColor(WindowColor::pink), "exclamationmark",
                WindowColor::pink, "Warning"};
      case agents::HookCheck::Status::error:
        break;
    }
    return {ui::Circle().foregroundColor(WindowColor::pink), "xmark", ui::Color::white(), "Error"};
  }();
  return ui::ZStack({look.circle, ui::Symbol(look.glyph)
                                      .font(ui::Font{"", 9, ui::FontWeight::heavy})
                                      .foregroundColor(look.glyphColor)})
      .frame(ui::FixedFrame{.width = 18, .height = 18})
      .accessibilityElement()
      .accessibilityLabel(look.label);
}

}  // namespace tovix::doctor

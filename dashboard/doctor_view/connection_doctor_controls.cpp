#include "dashboard/doctor_view/connection_doctor_controls.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_spinner.h"
#include "ui/views.h"

namespace tovix::doctor {

using namespace dashboard;

ui::View doctorSymbol(const std::string& name, double size) {
  return ui::Symbol(name).font(ui::Font{"", size, ui::FontWeight::semibold});
}

ui::View doctorSmallButton(WindowButtonRole role, const ui::View& label, std::function<void()> action) {
  return windowButton(WindowButtonStyle{role, WindowButtonSize::small, false}, label, std::move(action));
}

ui::View DoctorButtonLabel::view() const {
  const ui::View mark =
      spinnerSize ? WindowSpinner{*spinnerSize, WindowColor::ink}.view() : doctorSymbol(symbol, symbolSize);
  return ui::HStack({.spacing = spacing}, {mark, ui::Text(text)});
}

}  // namespace tovix::doctor

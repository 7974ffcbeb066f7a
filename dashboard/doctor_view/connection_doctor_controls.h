#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_button_role.h"
#include "ui/view.h"

namespace tovix::doctor {

// The pieces the doctor's card repeats: a semibold system symbol, a small kit
// button that keeps to its label's width, and a label made of a symbol or,
// while busy, a spinner, beside a text.
ui::View doctorSymbol(const std::string& name, double size);
ui::View doctorSmallButton(dashboard::WindowButtonRole role, const ui::View& label, std::function<void()> action);
struct DoctorButtonLabel {
  std::string symbol;
  double symbolSize = 13;
  std::string text;
  // Shows a spinner of this size in place of the symbol.
  std::optional<double> spinnerSize;
  double spacing = 6;

  ui::View view() const;
};

}  // namespace tovix::doctor

#pragma once

#include <functional>

#include "dashboard/kit/window_button_style.h"
#include "dashboard/kit/window_plain_button_style.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A push button drawn by a kit style, as the kit's own views place them; it
// keeps its own hover and press.
ui::View windowButton(const WindowButtonStyle& style, const ui::View& label, std::function<void()> action);
ui::View windowPlainButton(double focusRadius, const ui::View& label, std::function<void()> action);

}  // namespace tovix::dashboard

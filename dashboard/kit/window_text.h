#pragma once

#include "dashboard/kit/window_text_style.h"
#include "ui/view.h"

namespace tovix::dashboard {

// Sets the font of `style` for every text inside `view`. The view kit does not
// draw letter spacing, text case or tabular digits yet, so the style's
// tracking, uppercase and monospacedDigits are not applied here.
ui::View windowText(const ui::View& view, const WindowTextStyle& style);

// Fixes the height of `view`'s box to the style's line height, content on the
// leading edge; `view` itself when the style has no line height.
ui::View windowLineBox(const ui::View& view, const WindowTextStyle& style);

}  // namespace tovix::dashboard

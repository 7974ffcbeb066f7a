#pragma once

#include "dashboard/kit/window_text_style.h"
#include "ui/view.h"

namespace tovix::dashboard {

// Sets the font, letter spacing, case and digit widths of `style` for every
// text inside `view`. A style that is not upper case shows its texts as
// written even inside an upper-case container.
ui::View windowText(const ui::View& view, const WindowTextStyle& style);

// Fixes the height of `view`'s box to the style's line height, content on the
// leading edge; `view` itself when the style has no line height.
ui::View windowLineBox(const ui::View& view, const WindowTextStyle& style);

}  // namespace tovix::dashboard

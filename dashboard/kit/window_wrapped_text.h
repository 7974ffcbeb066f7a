#pragma once

#include <string>

#include "dashboard/kit/window_text_style.h"
#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// Text that wraps to the width offered and always takes the height of all its lines.
ui::View windowWrappedText(const std::string& text, const WindowTextStyle& style, ui::Color color);

}  // namespace tovix::dashboard

#pragma once

#include <string>

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// A semibold system glyph of `size` points centred in a square `frame` points wide.
ui::View panelGlyph(std::string symbol, double size, ui::Color color, double frame);

}  // namespace tovix::apps::panel

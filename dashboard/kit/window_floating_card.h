#pragma once

#include <optional>

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The chrome of popovers and modal cards: a white rounded card with a popover
// shadow and a thin edge, and optionally a 4-point `accent` band along its top.
ui::View windowFloatingCard(const ui::View& content, double radius, std::optional<ui::Color> accent);

}  // namespace tovix::dashboard

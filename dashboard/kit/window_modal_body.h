#pragma once

#include <optional>
#include <string>

#include "ui/color.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The kit's ready-made modal: a 420-wide card with an `accent` band, the
// title, the message when it is not empty, and the row of buttons 22 below.
// Assistive technologies read it as one container named by the title.
ui::View windowModalBody(const std::string& title, const std::optional<std::string>& message, ui::Color accent,
                         const ui::View& buttons);

}  // namespace tovix::dashboard

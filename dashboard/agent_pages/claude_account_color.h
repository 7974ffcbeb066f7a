#pragma once

#include <string_view>

#include "ui/color.h"

namespace tovix::agents {

// The badge colour of an account's colour name; unknown names ("daidai"
// included) are the brand orange.
ui::Color claudeAccountColor(std::string_view name);

}  // namespace tovix::agents

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dashboard/kit/window_button_role.h"
#include "dashboard/kit/window_button_size.h"
#include "ui/view.h"

namespace tovix::agents {

// A kit button whose label is `title` (after `systemImage`) at the button's size.
ui::View claudeAccountButton(const std::string& title, dashboard::WindowButtonRole role,
                             dashboard::WindowButtonSize size, std::function<void()> action,
                             std::optional<std::string> systemImage = std::nullopt);

}  // namespace tovix::agents

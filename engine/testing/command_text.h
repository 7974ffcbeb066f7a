#pragma once

#include <string>
#include <vector>

#include "engine/command.h"

namespace tovix::engine::testing {

// Commands as short text for assertions, joined by " | ":
// "poseEntered idle | showClip idle_loop pose 1 | spent action::click used".
std::string text(const std::vector<Command>& commands);
// The same without the preload commands.
std::string shown(const std::vector<Command>& commands);

}  // namespace tovix::engine::testing

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/surface_layout/tovix_app_surface_declaration.h"

namespace tovix::apps {

// The native prompt surface the reminder-style apps show: a small card with
// a title, an optional body, a primary and an optional secondary button and
// an optional countdown bar.
namespace ReminderPromptSurface {

inline constexpr std::string_view kViewId = "tovix.reminder-prompt";

// A notice of at most 280 × 170 points that interrupts by `priority` and
// queues its instances, oldest first.
TovixAppSurfaceDeclaration declaration(std::vector<std::string> actions, double priority,
                                       std::optional<TovixAppSurfaceDismissPolicy> dismiss);

// Escape, while the prompt holds the user's attention, sends `action`.
TovixAppSurfaceDismissPolicy escapeSends(std::string action);

}  // namespace ReminderPromptSurface

}  // namespace tovix::apps

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_command.h"
#include "apps/surfaces/tovix_surface_command_route.h"

namespace tovix::apps {

// The command as the timeline records it: "select_2" for select(2), else the
// case name ("next", "exit", ...).
std::string timelineName(const TovixSurfaceCommand& command);

// Records the dispatch of a keyboard command in the developer timeline
// (source "surface-command-router"): "command.received", then
// "command.routed" and "command.handled" or "command.unhandled" around the
// operation, or "command.passed_through" when there is no route. Events
// emitted by the operation belong to the received event's trace.
class TovixSurfaceCommandTimeline {
 public:
  TovixSurfaceCommandTimeline() = delete;

  // Whether the command was handled: the operation's answer, false without a
  // route (the operation does not run then). A call made while an outer one
  // on this thread records runs the operation and records nothing.
  static bool perform(const std::string& command, const std::optional<TovixSurfaceCommandRoute>& route,
                      const std::function<bool()>& operation);
};

}  // namespace tovix::apps

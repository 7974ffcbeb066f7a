#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tovix::diagnostics {

// Where on a dashboard page an action was clicked. The raw value is the case name in snake case.
enum class WindowSurface {
  topBar,
  stage,
  flowCard,
  agentsCard,
  agentsCardEmpty,
  agentsCardFooter,
  paused,
  runningHeader,
  runningEmpty,
  agentsStrip,
  connectHeader,
  connectRow,
  connectTest,
  agentAlert,
  agentDetails,
  agentPage,
  remindersHeader,
  remindersEmpty,
  everydayAppPage,
  flowStep,
  grid,
  allMascots,
  detailsGettingReady,
  listFailedNotice,
  allMascotsFailed,
  emptyGrid,
  allMascotsEmpty,
  mascotDetails,
  settingsShortcuts,
  settingsGeneral,
  menuBar,
};

// Every case in declaration order.
const std::array<WindowSurface, 31>& allWindowSurfaces();
std::string_view rawValue(WindowSurface value);
// The case whose raw value is exactly `text`, or nothing.
std::optional<WindowSurface> windowSurfaceFromRawValue(std::string_view text);

}  // namespace tovix::diagnostics

#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tovix::control {

// What the agent stats pill shows, and whether it shows.
struct AgentStatsDisplayState {
  struct Stats {
    std::int64_t activeSessionCount = 0;
    std::int64_t activeSubagentCount = 0;
    std::int64_t compactCount = 0;
    std::int64_t activeInteractionCount = 0;
    std::int64_t runningSessionCount = 0;
    // In the order of the active sessions.
    std::vector<std::string> activeAccountColorNames;

    // Any of the five counts above 0.
    bool hasActivity() const {
      return activeSessionCount > 0 || activeSubagentCount > 0 || compactCount > 0 || activeInteractionCount > 0 ||
             runningSessionCount > 0;
    }

    friend bool operator==(const Stats&, const Stats&) = default;
  };

  Stats stats;
  // The apps whose sessions and requests the numbers cover.
  std::set<std::string> sourceAppIds;
  bool isVisible = false;

  static AgentStatsDisplayState empty() { return {}; }

  friend bool operator==(const AgentStatsDisplayState&, const AgentStatsDisplayState&) = default;
};

}  // namespace tovix::control

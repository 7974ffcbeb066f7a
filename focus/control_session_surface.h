#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "agents/sessions/session_switcher_store.h"
#include "focus/control_session_reading.h"

namespace tovix::focus {

// What the control layer shows of the agents' sessions: the session
// switcher's rows, the menu-bar panel's summaries, whether an agent works,
// and the stats pill's counts. Computed afresh from the session reader on
// every call; main thread only.
class ControlSessionSurface {
 public:
  struct ActiveSessionSummary {
    std::string id;
    std::optional<std::string> projectName;
    std::int64_t eventCount = 0;
    bool operator==(const ActiveSessionSummary&) const = default;
  };

  struct Stats {
    // The sessions that passed the filter, less those idle without subagents.
    std::int64_t activeSessionCount = 0;
    // Over every session that passed the filter.
    std::int64_t activeSubagentCount = 0;
    std::int64_t compactCount = 0;
    std::int64_t runningSessionCount = 0;
    std::set<std::string> sourceAppIds;
    // The Claude Code accounts owning counted sessions, default account first.
    std::vector<std::string> activeAccountColorNames;
    bool operator==(const Stats&) const = default;
  };

  // Both must outlive the surface.
  ControlSessionSurface(const ControlSessionReading& sessionReader, const agents::ClaudeAccountRegistry& accounts)
      : sessionReader_(sessionReader), accounts_(accounts) {}

  const ControlSessionReading& sessionReader() const { return sessionReader_; }

  // One row per active session, in the reader's order.
  std::vector<agents::SessionSwitcherStore::Item> activeSessionSwitcherItems() const;
  std::vector<ActiveSessionSummary> activeSessionSummaries() const;
  // Whether an active session is running or compacting.
  bool isAnySessionWorking() const;
  // Over the active sessions of the allowed source apps (all of them when
  // no set is given; none for an empty set).
  Stats stats(const std::optional<std::set<std::string>>& allowedSourceAppIds) const;

 private:
  std::vector<std::string> accountColorNames(const std::vector<agents::AgentSession>& sessions) const;

  const ControlSessionReading& sessionReader_;
  const agents::ClaudeAccountRegistry& accounts_;
};

}  // namespace tovix::focus

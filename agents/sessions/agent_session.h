#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/agent_session_activity.h"
#include "agents/agent_source.h"
#include "platform/clock.h"

namespace tovix::agents {

// The application's record of one coding-agent session. Only the session
// store changes it; everyone else reads.
struct AgentSession {
  enum class Status { active, ended };
  enum class Phase { idle, running, compacting };

  std::string id;
  std::optional<std::string> projectDir;
  std::optional<std::string> projectName;
  AgentSource agentSource = AgentSource::unknown;
  Status status = Status::active;
  Phase phase = Phase::idle;
  std::int64_t eventCount = 1;
  platform::Date startedAt = 0;
  std::optional<platform::Date> lastEventAt;
  std::optional<std::string> lastToolName;
  std::optional<std::string> lastToolDetail;  // memory only
  std::int64_t activeSubagentCount = 0;
  std::optional<std::int64_t> terminalPid;
  std::optional<std::string> terminalBundleId;  // memory only
  std::optional<std::int64_t> shellPid;
  std::optional<std::string> transcriptPath;
  AgentSessionActivity::Detail activityDetail = AgentSessionActivity::Detail::other;  // memory only

  // The stored form: absent fields left out, dates as seconds since
  // 2001-01-01, the memory-only fields never written.
  nlohmann::json toJson() const;
  // Reads the stored form, also the older one that names the agent under
  // "assistantSource". Throws platform::DecodingError for a missing "id",
  // "status", "eventCount" or "startedAt", a value of the wrong type, or a
  // "phase" that names no phase. A negative subagent count reads as 0.
  static AgentSession fromJson(const nlohmann::json& json);

  friend bool operator==(const AgentSession&, const AgentSession&) = default;
};

// "active", "ended".
std::string_view rawValue(AgentSession::Status status);
// "idle", "running", "compacting".
std::string_view rawValue(AgentSession::Phase phase);

}  // namespace tovix::agents

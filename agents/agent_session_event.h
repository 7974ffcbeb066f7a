#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "agents/agent_session_activity.h"
#include "agents/agent_source.h"
#include "platform/clock.h"

namespace tovix::agents {

// One lifecycle change of an agent session, made from an agent event and
// folded into the sessions by the session store. Never persisted.
struct AgentSessionEvent {
  // The change; the two subagent cases carry the subagent's id when the agent
  // gave one.
  struct Kind {
    enum class Case { subagentStarted, subagentStopped, started, running, compacting, idle, ended };

    Case value = Case::idle;
    std::optional<std::string> subagentId;

    static Kind subagentStarted(std::optional<std::string> id) { return {Case::subagentStarted, std::move(id)}; }
    static Kind subagentStopped(std::optional<std::string> id) { return {Case::subagentStopped, std::move(id)}; }
    static Kind started() { return {Case::started, std::nullopt}; }
    static Kind running() { return {Case::running, std::nullopt}; }
    static Kind compacting() { return {Case::compacting, std::nullopt}; }
    static Kind idle() { return {Case::idle, std::nullopt}; }
    static Kind ended() { return {Case::ended, std::nullopt}; }

    friend bool operator==(const Kind&, const Kind&) = default;
  };

  std::string sessionId;
  Kind kind;
  std::optional<std::string> projectDir;
  std::optional<std::string> projectName;
  AgentSource source = AgentSource::unknown;
  std::optional<std::string> toolName;
  std::optional<std::string> toolDetail;
  std::optional<std::int64_t> terminalPid;
  std::optional<std::int64_t> shellPid;
  std::optional<std::string> transcriptPath;
  platform::Date occurredAt = 0;
  AgentSessionActivity::Detail activityDetail = AgentSessionActivity::Detail::other;

  friend bool operator==(const AgentSessionEvent&, const AgentSessionEvent&) = default;
};

}  // namespace tovix::agents

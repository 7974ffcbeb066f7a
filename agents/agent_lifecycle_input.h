#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "agents/claude_account_registry.h"

namespace tovix::agents {

class AgentEvent;

// The end of one agent turn, reduced to what the lifecycle resolver decides on.
struct AgentLifecycleInput {
  // What ended the turn.
  enum class Kind : std::uint8_t {
    completed,    // a "Stop" that was no interrupt
    interrupted,  // an "Interrupt", or a "Stop" whose reason is "interrupted"
    failed,       // a "StopFailure"
    other,        // any other event
  };

  Kind kind = Kind::other;
  std::string sessionId;
  // The reporting source: the toast's plugin id and the mascot requests' source.
  std::string source;
  std::optional<std::string> projectName;
  // True while the control layer holds an unanswered permission request for
  // the session.
  bool hasActivePermissionRequest = false;
  // Present only when the user has Claude accounts besides the default one.
  std::optional<ClaudeAccountRegistry::Badge> accountBadge;

  bool operator==(const AgentLifecycleInput&) const = default;

  // Fills an input from an event. The source is `sourceId` when given, else
  // the event's source, else its agent id, else "agent-lifecycle"; the
  // session is "unknown-session" when the event names none; the project is
  // the last component of the working folder. The badge is that of the
  // account owning the event's transcript, while extra accounts exist.
  static AgentLifecycleInput fromAgentEvent(const AgentEvent& event, const std::optional<std::string>& sourceId,
                                            bool hasActivePermissionRequest, const ClaudeAccountRegistry& accounts);

  static Kind kindFor(const AgentEvent& event);
};

}  // namespace tovix::agents

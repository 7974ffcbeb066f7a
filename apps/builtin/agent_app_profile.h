#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/agent_source.h"
#include "agents/hook_event_type.h"
#include "apps/model/tovix_app_connection_decl.h"

namespace tovix::apps {

// Which response handler an agent's interactions get: the one that writes
// the user's answer back over the transport, the one that hands the agent
// back to its own prompt, or the first when the transport can carry a
// permission response or an updated input and the second otherwise.
enum class AgentResponseHandling : std::uint8_t { transport, nativePrompt, byTransportCapabilities };

// Everything in which one agent's app differs from the others: its manifest
// values and how its hook events touch permissions, tokens and the lifecycle.
struct AgentAppProfile {
  using Hooks = std::set<agents::HookEventType>;

  agents::AgentSource source = agents::AgentSource::unknown;
  // Names the agent in its lifecycle inputs: "claude-code", "codex", ...
  std::string sourceId;
  std::string name;
  std::string version = "1.0.0";
  std::string runtimeEntry;
  std::string description;
  // The first one's id is the connector the app subscribes to.
  std::vector<TovixAppConnectionDecl> connections;
  // Grants "mascot.action" and has the activity detail ("reading",
  // "thinking") requested along with the working behaviour.
  bool reportsActivityDetail = false;

  // Without: the event only moves the session and reaches the lifecycle.
  bool keepsPermissions = true;
  // The hook whose tool use is remembered for a later permission request.
  agents::HookEventType remembersToolUseOn = agents::HookEventType::preToolUse;
  // Whether a remembered tool use at once dismisses the session's open
  // request of that tool use.
  bool dismissesRememberedToolUse = false;
  Hooks dismissForAgentHooks;
  Hooks dismissByToolUseHooks;
  Hooks tokenHooks;
  // Events of this notification type carry token counts too.
  std::optional<std::string> tokenNotificationType;
  // A stop that asks the user something is not a completed turn.
  bool holdsQuestionStops = false;
  // The permission steps use the session id trimmed and skip an empty one.
  bool trimsSessionKey = false;

  double attentionPriority = 95;
  AgentResponseHandling responseHandling = AgentResponseHandling::nativePrompt;

  // A connection installed as a hook entry in the agent's configuration file.
  static TovixAppConnectionDecl localHook(std::string id, std::string provider, bool required, std::string path) {
    return {.id = std::move(id),
            .provider = std::move(provider),
            .required = required,
            .install =
                TovixConnectionInstall{.type = TovixConnectionInstallKind::localHookConfig, .path = std::move(path)}};
  }
};

}  // namespace tovix::apps

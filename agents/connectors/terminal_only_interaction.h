#pragma once

#include <memory>

#include "agents/agent_event.h"
#include "agents/connectors/connector.h"
#include "agents/connectors/terminal_focus.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/held_connection.h"

namespace tovix::agents {

// For agents that take every decision in their own terminal: what their
// connectors raise can only send the user there.

// Hands on a hook's permission request with its held connection. The only
// response offered is opening the terminal; a decision sent anyway answers
// the hook with an empty 200, which leaves the prompt to the agent.
void deliverTerminalOnlyPermission(platform::Executor& main, std::shared_ptr<InteractionConnector> connector,
                                   const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection);

// Hands on a request that has no connection to answer on. It stays alive for
// `lifetime` seconds; any response brings the event's terminal forward,
// unless the connector is gone by then.
void deliverTerminalFallback(platform::Executor& main, const platform::Clock& clock,
                             std::shared_ptr<InteractionConnector> connector, const AgentEvent& event,
                             double lifetime, TerminalFocus focus, bool prefersNewestInteractiveCodexProcess);

}  // namespace tovix::agents

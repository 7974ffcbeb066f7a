#include "agents/connectors/terminal_only_interaction.h"

#include "agents/connectors/interaction_delivery.h"
#include "control/interactions/terminal_fallback_transport.h"
#include "control/transport/hook_connection_transport.h"

namespace tovix::agents {

namespace {
void deliver(platform::Executor& main, std::shared_ptr<InteractionConnector> connector, const AgentEvent& event,
             std::shared_ptr<control::ResponseTransport> transport) {
  control::ConnectorInteraction interaction{connector->id(), control::InteractionRequest::fromAgentEvent(event),
                                            std::move(transport)};
  deliverInteraction(main, std::move(connector), std::move(interaction));
}
}  // namespace

void deliverTerminalOnlyPermission(platform::Executor& main, std::shared_ptr<InteractionConnector> connector,
                                   const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) {
  auto transport = std::make_shared<control::HookConnectionTransport>(
      std::move(connection), control::HookConnectionTransport::codexCapabilities(), main);
  deliver(main, std::move(connector), event, std::move(transport));
}

void deliverTerminalFallback(platform::Executor& main, const platform::Clock& clock,
                             std::shared_ptr<InteractionConnector> connector, const AgentEvent& event,
                             double lifetime, TerminalFocus focus, bool prefersNewestInteractiveCodexProcess) {
  focus::TerminalFocusTarget target{.terminalPid = event.terminalPid(),
                                    .shellPid = event.shellPid(),
                                    .projectDir = event.cwd(),
                                    .sessionId = event.sessionId(),
                                    .source = event.source(),
                                    .prefersNewestInteractiveCodexProcess = prefersNewestInteractiveCodexProcess};
  std::weak_ptr<InteractionConnector> weak = connector;
  auto transport = std::make_shared<control::TerminalFallbackTransport>(
      lifetime, clock, main, [weak, focus = std::move(focus), target = std::move(target)] {
        if (weak.lock() && focus.bringForward) focus.bringForward(target);
      });
  deliver(main, std::move(connector), event, std::move(transport));
}

}  // namespace tovix::agents

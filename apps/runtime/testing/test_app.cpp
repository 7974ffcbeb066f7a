#include "apps/runtime/testing/test_app.h"

#include "control/interactions/transport_interaction_response_handler.h"

namespace tovix::apps::testing {

platform::Task<void> TestApp::onConnectorInteraction(control::ConnectorInteraction interaction, std::string connectorId,
                                                     AppRuntimeContext context) {
  calls.push_back("interaction " + connectorId);
  auto handler = std::make_shared<control::TransportInteractionResponseHandler>(interaction.transport);
  co_await context.interactions.request(
      {interaction.sourceId, std::move(interaction.request), interaction.transport, std::move(handler)});
  ++interactionsEnded;
}

}  // namespace tovix::apps::testing

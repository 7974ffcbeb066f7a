#include "apps/builtin/agent_system_app.h"

#include "agents/agent_event_lifecycle_mapper.h"
#include "agents/agent_lifecycle_input.h"
#include "apps/model/tovix_app_reaction_catalog.h"
#include "control/interactions/native_prompt_interaction_response_handler.h"
#include "control/interactions/transport_interaction_response_handler.h"
#include "platform/text.h"

namespace tovix::apps {
namespace {

using agents::HookEventType;

std::optional<std::string> textCommand(const agents::AgentEvent& event) {
  if (!event.toolInput()) return std::nullopt;
  const auto found = event.toolInput()->find("command");
  if (found == event.toolInput()->end()) return std::nullopt;
  if (const auto text = found->second.stringValue()) return std::string(*text);
  return std::nullopt;
}

}  // namespace

AgentSystemApp::AgentSystemApp(std::string id, control::AgentDisplayInfo displayInfo, AgentAppProfile profile,
                               const agents::ClaudeAccountRegistry& accounts)
    : id_(std::move(id)),
      displayInfo_(std::move(displayInfo)),
      profile_(std::move(profile)),
      manifest_(makeManifest(id_, profile_)),
      accounts_(accounts),
      sessionBehavior_(AgentSessionBehaviorController::create(profile_.reportsActivityDetail)) {}

TovixAppManifest AgentSystemApp::makeManifest(const std::string& id, const AgentAppProfile& profile) {
  TovixAppManifest manifest{.id = id,
                            .name = profile.name,
                            .description = profile.description,
                            .version = profile.version,
                            .runtime = {.entry = profile.runtimeEntry},
                            .reactions = TovixAppReactionCatalog::interactiveAgent(),
                            .connections = profile.connections};
  manifest.permissions.push_back({"mascot.behavior"});
  if (profile.reportsActivityDetail) manifest.permissions.push_back({"mascot.action"});
  manifest.permissions.push_back({"surface.toast"});
  manifest.permissions.push_back({"interaction.request"});
  const auto& connector = profile.connections.front().id;
  manifest.subscriptions = {{TovixAppSubscription::Kind::connectorEvent, connector},
                            {TovixAppSubscription::Kind::connectorInteraction, connector}};
  return manifest;
}

void AgentSystemApp::start(const AppRuntimeContext& context) {
  sequence_.check();
  sessionBehavior_->start(context);
  isStarted_ = true;
}

void AgentSystemApp::stop() {
  sequence_.check();
  sessionBehavior_->stop();
  isStarted_ = false;
}

void AgentSystemApp::onConnectorEvent(const agents::AgentEvent& event, const std::string& /*connectorId*/,
                                      const AppRuntimeContext& context) {
  sequence_.check();
  const auto hook = agents::hookEventTypeFromRawValue(event.hookEventName());
  if (!hook) return;
  const auto sessionKey = event.sessionId().value_or("");
  const auto& agent = context.agent;
  if (const auto session = agents::AgentEventLifecycleMapper::sessionEvent(
          event, agents::AgentLifecycleMappingPolicy::forAgent(profile_.source))) {
    agent.sessions.record(*session);
  }
  if (profile_.keepsPermissions) {
    if (*hook == HookEventType::sessionStart || *hook == HookEventType::sessionEnd) agent.permissions.cleanupStale();
    if (const auto key = permissionKey(event)) keepPermissions(*hook, event, *key, agent.permissions);
    if (recordsTokens(*hook, event)) agent.tokens.record(event);
  }
  if (profile_.holdsQuestionStops && event.isLikelyCodexQuestionPrompt()) return;
  const bool active = agent.permissions.hasActivePermissionRequest(sessionKey);
  const auto input = agents::AgentLifecycleInput::fromAgentEvent(event, profile_.sourceId, active, accounts_);
  if (!agent.lifecycle.handleInput(input)) agent.lifecycle.handle(event);
}

std::optional<std::string> AgentSystemApp::permissionKey(const agents::AgentEvent& event) const {
  if (!profile_.trimsSessionKey) return event.sessionId().value_or("");
  if (!event.sessionId()) return std::nullopt;
  const auto trimmed = platform::trimWhitespaceAndNewlines(*event.sessionId());
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

void AgentSystemApp::keepPermissions(HookEventType hook, const agents::AgentEvent& event, const std::string& sessionKey,
                                     const AgentPermissionsContext& permissions) const {
  const auto& toolUseId = event.toolUseId();
  if (hook == profile_.remembersToolUseOn && toolUseId && event.toolName()) {
    permissions.cache(sessionKey, event.agentId(), *event.toolName(), *toolUseId, textCommand(event));
    if (profile_.dismissesRememberedToolUse && permissions.hasActivePermissionRequest(sessionKey))
      permissions.dismissByToolUseId(sessionKey, *toolUseId);
  }
  if (profile_.dismissForAgentHooks.contains(hook)) {
    permissions.dismissForAgent(sessionKey, event.agentId());
  } else if (profile_.dismissByToolUseHooks.contains(hook) && toolUseId) {
    permissions.dismissByToolUseId(sessionKey, *toolUseId);
  }
  if (hook == HookEventType::userPromptSubmit) permissions.dismissToastsForSession(sessionKey);
}

bool AgentSystemApp::recordsTokens(HookEventType hook, const agents::AgentEvent& event) const {
  if (profile_.tokenHooks.contains(hook)) return true;
  return profile_.tokenNotificationType && event.notificationType() == profile_.tokenNotificationType;
}

std::shared_ptr<control::InteractionResponseHandling> AgentSystemApp::responseHandler(
    const std::shared_ptr<control::ResponseTransport>& transport) const {
  bool writesAnswers = profile_.responseHandling == AgentResponseHandling::transport;
  if (profile_.responseHandling == AgentResponseHandling::byTransportCapabilities) {
    const auto& capabilities = transport->capabilities();
    writesAnswers = capabilities.contains(control::ResponseCapability::permissionResponse) ||
                    capabilities.contains(control::ResponseCapability::updatedInput);
  }
  if (writesAnswers) return std::make_shared<control::TransportInteractionResponseHandler>(transport);
  return std::make_shared<control::NativePromptInteractionResponseHandler>(transport);
}

platform::Task<void> AgentSystemApp::onConnectorInteraction(control::ConnectorInteraction interaction,
                                                            std::string /*connectorId*/, AppRuntimeContext context) {
  sequence_.check();
  const auto attentionId = context.mascot.behaviorWithPayloadAndRoutingPolicy(
      {.family = mascot::MascotBehaviorFamily::attention,
       .priority = profile_.attentionPriority,
       .mode = mascot::MascotInputMode::interrupt,
       .routingPolicy = {.delivery = mascot::MascotRoutingDelivery::settled,
                         .entry = mascot::MascotGraphEntryMode::followPath},
       .lifetime = mascot::MascotInputLifetime::held});
  auto handler = responseHandler(interaction.transport);
  co_await context.interactions.request(
      {interaction.sourceId, std::move(interaction.request), interaction.transport, std::move(handler)});
  if (attentionId) context.mascot.clear(*attentionId);
}

}  // namespace tovix::apps

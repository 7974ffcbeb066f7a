#include "agents/connectors/grok_build_source.h"

#include <algorithm>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/grok_acp_permission_transport.h"
#include "agents/connectors/grok_acp_plan_transport.h"
#include "agents/connectors/grok_acp_question_transport.h"
#include "agents/connectors/interaction_delivery.h"
#include "agents/connectors/terminal_only_interaction.h"
#include "agents/last_path_component.h"
#include "platform/log.h"

namespace tovix::agents {

namespace {

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// A non-empty list of objects, or nothing.
std::optional<nlohmann::json> objectList(const nlohmann::json& object, const char* key) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_array() || member->empty()) return std::nullopt;
  if (!std::ranges::all_of(*member, [](const nlohmann::json& item) { return item.is_object(); })) return std::nullopt;
  return *member;
}

bool isQuestionHook(const AgentEvent& event) {
  return event.hookEventName() == "PreToolUse" &&
         (event.toolName() == "AskUserQuestion" || event.toolName() == "ask_user_question");
}

platform::Task<void> startBridge(std::shared_ptr<GrokACPBridge> bridge) {
  try {
    co_await bridge->start();
  } catch (const std::exception& error) {
    platform::consoleLine(std::string("Grok ACP bridge unavailable: ") + error.what());
  }
}

platform::Task<void> subscribe(std::shared_ptr<GrokACPBridge> bridge, std::string sessionID,
                               std::optional<std::string> cwd) {
  try {
    co_await bridge->subscribe(sessionID, std::move(cwd));
  } catch (const std::exception& error) {
    platform::consoleLine("Could not subscribe to Grok session " + sessionID + ": " + error.what());
  }
}

}  // namespace

std::shared_ptr<GrokBuildSource> GrokBuildSource::create(Dependencies dependencies) {
  return std::shared_ptr<GrokBuildSource>(new GrokBuildSource(std::move(dependencies)));
}

const std::string& GrokBuildSource::id() const {
  static const std::string id = "grok-build-hooks";
  return id;
}

const control::AgentDisplayInfo& GrokBuildSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"Grok Build", "sparkles", AccentColors::blue};
  return info;
}

void GrokBuildSource::start() {
  sequence_.check();
  std::weak_ptr<GrokBuildSource> weak = shared_from_this();
  deps_.bridge->setInteractionHandler([weak](const GrokACPIncomingInteraction& interaction) {
    if (auto self = weak.lock()) self->handleInteraction(interaction);
  });
  deps_.bridge->setResolutionHandler([weak](const std::string& toolCallID) {
    if (auto self = weak.lock()) self->handleResolution(toolCallID);
  });
  platform::spawn(deps_.main, startBridge(deps_.bridge));
}

void GrokBuildSource::stop() {
  sequence_.check();
  for (const auto& [toolCallID, timer] : fallbackTimers_) timer.cancel();
  fallbackTimers_.clear();
  for (const auto& [toolCallID, transport] : std::exchange(transports_, {})) transport->closeFromRemote();
  sessionDirectories_.clear();
  deps_.bridge->stop();
}

bool GrokBuildSource::acceptsHook(const AgentEvent& event) const {
  sequence_.check();
  return event.assistantClientKind() == AgentEvent::AssistantClientKind::grokBuild;
}

void GrokBuildSource::handleHookEvent(const AgentEvent& event) {
  sequence_.check();
  if (onEvent) onEvent(event);
  subscribeToSession(event);
  if (!isQuestionHook(event)) return;
  const auto& toolUseID = event.toolUseId();
  if (!toolUseID || toolUseID->empty()) {
    showTerminalFallback(event);
    return;
  }
  cancelFallback(*toolUseID);
  std::weak_ptr<GrokBuildSource> weak = shared_from_this();
  fallbackTimers_[*toolUseID] = deps_.main.postAfter(kQuestionFallbackDelay, [weak, event, id = *toolUseID] {
    auto self = weak.lock();
    if (!self || self->transports_.contains(id)) return;
    self->fallbackTimers_.erase(id);
    self->showTerminalFallback(event);
  });
}

void GrokBuildSource::handleHookPermission(const AgentEvent& event,
                                           std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  if (onEvent) onEvent(event);
  subscribeToSession(event);
  deliverTerminalOnlyPermission(deps_.main, shared_from_this(), event, std::move(connection));
}

void GrokBuildSource::subscribeToSession(const AgentEvent& event) {
  const auto& sessionID = event.sessionId();
  if (!sessionID || sessionID->empty()) return;
  if (event.cwd() && !event.cwd()->empty()) sessionDirectories_[*sessionID] = *event.cwd();
  platform::spawn(deps_.main, subscribe(deps_.bridge, *sessionID, event.cwd()));
}

void GrokBuildSource::showTerminalFallback(const AgentEvent& event) {
  deliverTerminalFallback(deps_.main, deps_.clock, shared_from_this(), event, kTerminalFallbackLifetime,
                          deps_.terminalFocus, false);
}

void GrokBuildSource::handleInteraction(const GrokACPIncomingInteraction& interaction) {
  sequence_.check();
  if (interaction.method == GrokACPProtocol::kAskUserQuestion) {
    handleACPQuestion(interaction);
  } else if (interaction.method == GrokACPProtocol::kRequestPermission) {
    handleACPPermission(interaction);
  } else if (interaction.method == GrokACPProtocol::kExitPlanMode) {
    handleACPPlan(interaction);
  }
}

void GrokBuildSource::handleResolution(const std::string& toolCallID) {
  sequence_.check();
  cancelFallback(toolCallID);
  const auto transport = transports_.find(toolCallID);
  if (transport == transports_.end()) return;
  const auto closing = std::move(transport->second);
  transports_.erase(transport);
  closing->closeFromRemote();
}

void GrokBuildSource::handleACPQuestion(const GrokACPIncomingInteraction& interaction) {
  const auto& params = interaction.params;
  const auto sessionID = stringMember(params, "sessionId");
  const auto toolCallID = stringMember(params, "toolCallId");
  auto questions = objectList(params, "questions");
  if (!sessionID || !toolCallID || !questions) return;
  for (auto& question : *questions) {
    if (!question.contains("multiSelect")) question["multiSelect"] = false;
  }
  auto request = acpRequest(*sessionID, *toolCallID, "AskUserQuestion");
  request.toolInput = AnyCodable::mapFromJson({{"questions", *questions}});
  publish(std::move(request),
          std::make_shared<GrokACPQuestionTransport>(deps_.bridge, interaction.requestID, std::move(*questions)));
}

void GrokBuildSource::handleACPPermission(const GrokACPIncomingInteraction& interaction) {
  const auto& params = interaction.params;
  const auto sessionID = stringMember(params, "sessionId");
  const auto toolCall = params.find("toolCall");
  auto options = objectList(params, "options");
  if (!sessionID || toolCall == params.end() || !toolCall->is_object() || !options) return;
  const auto toolCallID = stringMember(*toolCall, "toolCallId");
  if (!toolCallID) return;
  const auto title = stringMember(*toolCall, "title");
  const auto kind = stringMember(*toolCall, "kind");

  auto request = acpRequest(*sessionID, *toolCallID, title.value_or(kind.value_or("Tool")));
  if (const auto rawInput = toolCall->find("rawInput"); rawInput != toolCall->end()) {
    request.toolInput =
        AnyCodable::mapFromJson(rawInput->is_object() ? *rawInput : nlohmann::json{{"input", *rawInput}});
  }
  const bool offersAlways = std::ranges::any_of(
      *options, [](const nlohmann::json& option) { return option.value("kind", nlohmann::json()) == "allow_always"; });
  if (offersAlways) {
    const nlohmann::json rule = {{"toolName", title.value_or(kind.value_or("tool"))}, {"ruleContent", ""}};
    request.permissionSuggestions = AnyCodable::listFromJson(nlohmann::json::array(
        {{{"type", "addRules"}, {"destination", "session"}, {"behavior", "allow"}, {"rules", {rule}}}}));
  }
  request.title = "Permission Required";
  request.message = title;
  publish(std::move(request),
          std::make_shared<GrokACPPermissionTransport>(deps_.bridge, interaction.requestID, std::move(*options)));
}

void GrokBuildSource::handleACPPlan(const GrokACPIncomingInteraction& interaction) {
  const auto& params = interaction.params;
  const auto sessionID = stringMember(params, "sessionId");
  const auto toolCallID = stringMember(params, "toolCallId");
  if (!sessionID || !toolCallID) return;
  auto request = acpRequest(*sessionID, *toolCallID, "ExitPlanMode");
  if (const auto plan = stringMember(params, "planContent")) {
    request.toolInput = AnyCodable::Map{{"planContent", AnyCodable(*plan)}};
  }
  request.title = "Plan Ready";
  request.message = "Grok Build is ready to proceed with its plan.";
  publish(std::move(request), std::make_shared<GrokACPPlanTransport>(deps_.bridge, interaction.requestID));
}

control::InteractionRequest GrokBuildSource::acpRequest(const std::string& sessionID, const std::string& toolCallID,
                                                        std::string toolName) const {
  control::InteractionRequest request{.id = platform::Uuid::random(),
                                      .sessionId = sessionID,
                                      .toolName = std::move(toolName),
                                      .toolUseId = toolCallID,
                                      .source = "grok-build",
                                      .receivedAt = deps_.clock.now(),
                                      .assistantDisplayName = "Grok Build"};
  if (const auto directory = sessionDirectories_.find(sessionID); directory != sessionDirectories_.end()) {
    request.projectDir = directory->second;
    request.projectName = lastPathComponent(directory->second);
  }
  return request;
}

void GrokBuildSource::publish(control::InteractionRequest request, std::shared_ptr<GrokACPRemoteClosable> transport) {
  const auto toolCallID = *request.toolUseId;
  cancelFallback(toolCallID);
  auto& held = transports_[toolCallID];
  if (held) held->closeFromRemote();
  held = transport;
  deliverInteraction(deps_.main, shared_from_this(), {id(), std::move(request), std::move(transport)});
}

void GrokBuildSource::cancelFallback(const std::string& toolCallID) {
  const auto timer = fallbackTimers_.find(toolCallID);
  if (timer == fallbackTimers_.end()) return;
  timer->second.cancel();
  fallbackTimers_.erase(timer);
}

}  // namespace tovix::agents

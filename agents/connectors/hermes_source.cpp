#include "agents/connectors/hermes_source.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/hermes_event_mapper.h"
#include "agents/connectors/interaction_delivery.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::agents {

namespace {
std::optional<std::string> hermesDedupKey(const AgentEvent& event) {
  const auto& sessionId = event.sessionId();
  if (!sessionId || sessionId->empty()) return std::nullopt;
  const std::string prefix = event.hookEventName() + "|" + *sessionId + "|";
  if (event.toolUseId() && !event.toolUseId()->empty()) return prefix + *event.toolUseId();
  if (event.taskId() && !event.taskId()->empty()) return prefix + *event.taskId();
  if (event.hookEventName() == "SessionStart" || event.hookEventName() == "SessionEnd")
    return prefix + event.cwd().value_or("");
  return std::nullopt;
}

// The question card's input: one single-choice question whose options are
// the choices exactly as sent.
AnyCodable::Map questionToolInput(const std::string& question, const std::vector<std::string>& choices) {
  auto options = nlohmann::json::array();
  for (const auto& choice : choices) options.push_back({{"label", choice}});
  const nlohmann::json input = {
      {"questions",
       {{{"question", question}, {"header", "Hermes"}, {"options", std::move(options)}, {"multiSelect", false}}}}};
  return AnyCodable::mapFromJson(input);
}
}  // namespace

std::shared_ptr<HermesSource> HermesSource::create(Dependencies dependencies) {
  return std::shared_ptr<HermesSource>(new HermesSource(std::move(dependencies)));
}

const std::string& HermesSource::id() const {
  static const std::string id = "hermes";
  return id;
}

const control::AgentDisplayInfo& HermesSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"Hermes", "bolt.horizontal.circle.fill", AccentColors::brandOrange};
  return info;
}

void HermesSource::start() {
  sequence_.check();
  if (deps_.isPluginInstalled && deps_.isPluginInstalled() && deps_.writePluginTokenFile) {
    try {
      deps_.writePluginTokenFile();
    } catch (const std::exception&) {
      // The plugin keeps the token it has; the next start tries again.
    }
  }
  platform::logLine("tovix-desktop", "HermesSource starting");
  if (!deps_.intake.attach) return;
  std::weak_ptr<HermesSource> weak = weak_from_this();
  deps_.intake.attach(
      [weak](const HermesEventRequest& request) {
        if (const auto self = weak.lock()) self->handle(request);
      },
      [weak](const HermesInteractionRequest& request, std::shared_ptr<platform::HeldConnection> connection) {
        // Nobody is left to answer: the plugin should not wait for nothing.
        if (const auto self = weak.lock())
          self->handleInteraction(request, std::move(connection));
        else
          connection->close();
      });
}

void HermesSource::stop() {
  sequence_.check();
  platform::logLine("tovix-desktop", "HermesSource stopping");
  if (deps_.intake.detach) deps_.intake.detach();
  for (const auto& [requestId, transport] : questionTransports_) transport->withdraw();
  questionTransports_.clear();
  // Every key starts with the empty prefix.
  recentEventKeys_.forgetKeysStartingWith("");
}

void HermesSource::handle(const HermesEventRequest& request) {
  sequence_.check();
  const auto event = HermesEventMapper::agentEvent(request, deps_.clock);
  if (event && shouldEmit(*event) && onEvent) onEvent(*event);
}

bool HermesSource::shouldEmit(const AgentEvent& event) {
  const auto key = hermesDedupKey(event);
  return !key || recentEventKeys_.admit(*key);
}

void HermesSource::handleInteraction(const HermesInteractionRequest& request,
                                     std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  const std::string question(platform::trimWhitespaceAndNewlines(request.question));
  if (question.empty()) {
    connection->close();
    return;
  }
  const std::string trimmedId(platform::trimWhitespaceAndNewlines(request.requestId.value_or("")));
  const std::string requestId = trimmedId.empty() ? platform::Uuid::random().text() : trimmedId;

  // Questions whose handler the interaction layer took over are not removed
  // when they end; they go here.
  std::erase_if(questionTransports_, [](const auto& entry) { return !entry.second->isAlive(); });
  auto transport = std::make_shared<HermesQuestionTransport>(std::move(connection), question, deps_.main);
  if (const auto older = questionTransports_.find(requestId); older != questionTransports_.end())
    older->second->withdraw();
  questionTransports_[requestId] = transport;
  // The older question's removal runs later, so it must not remove its
  // successor under the same id.
  transport->onRemoteClose([weak = weak_from_this(), requestId, ended = std::weak_ptr(transport)] {
    const auto self = weak.lock();
    if (!self) return;
    const auto entry = self->questionTransports_.find(requestId);
    if (entry != self->questionTransports_.end() && entry->second == ended.lock())
      self->questionTransports_.erase(entry);
  });

  control::ConnectorInteraction interaction{id(), questionRequest(request, question, requestId), transport};
  if (onInteraction)
    deliverInteraction(deps_.main, shared_from_this(), std::move(interaction));
  else
    transport->cancel();
}

control::InteractionRequest HermesSource::questionRequest(const HermesInteractionRequest& request,
                                                          const std::string& question,
                                                          const std::string& requestId) const {
  return {.id = platform::Uuid::random(),
          .sessionId = request.sessionId,
          .toolName = "AskUserQuestion",
          .toolInput = questionToolInput(question, request.choices),
          .toolUseId = requestId,
          .projectDir = request.cwd,
          .source = "hermes",
          .receivedAt = deps_.clock.now(),
          .assistantDisplayName = "Hermes"};
}

}  // namespace tovix::agents

#include "agents/connectors/open_code_source.h"

#include <utility>

#include "agents/connectors/accent_colors.h"
#include "agents/connectors/interaction_delivery.h"
#include "agents/connectors/open_code_event_mapper.h"
#include "agents/connectors/open_code_permission_transport.h"
#include "agents/connectors/open_code_question_transport.h"
#include "agents/open_code_interaction_reply.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

constexpr const char* kPermissionFallbackName = "OpenCodePermission";

std::optional<std::string> trimmedNonBlank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

AnyCodable::List codableList(const std::vector<std::string>& texts) {
  return AnyCodable::List(texts.begin(), texts.end());
}

std::string joinedLines(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t index = 0; index < texts.size(); ++index) joined += (index ? "\n" : "") + texts[index];
  return joined;
}

// Lets the user allow the request's patterns for good: the "always" patterns
// OpenCode offers, else the patterns asked for.
AnyCodable::List ruleSuggestions(const OpenCodeInteractionRequest& request, const std::string& toolName) {
  const auto& patterns = request.always ? request.always : request.patterns;
  if (!patterns || patterns->empty()) return {};
  AnyCodable::List rules;
  for (const auto& pattern : *patterns) {
    rules.emplace_back(AnyCodable::Map{{"toolName", toolName}, {"ruleContent", pattern}});
  }
  return {AnyCodable::Map{{"type", "addRules"},
                          {"destination", "localSettings"},
                          {"behavior", "allow"},
                          {"rules", std::move(rules)}}};
}

void describePermission(const OpenCodeInteractionRequest& request, control::InteractionRequest& shown) {
  const std::string toolName = trimmedNonBlank(request.permission).value_or(kPermissionFallbackName);
  AnyCodable::Map input = request.metadata.value_or(AnyCodable::Map{});
  input.insert_or_assign("patterns", codableList(request.patterns.value_or(std::vector<std::string>{})));
  shown.permissionSuggestions = ruleSuggestions(request, toolName);
  shown.toolName = toolName;
  shown.toolInput = std::move(input);
  if (request.patterns) shown.message = joinedLines(*request.patterns);
  shown.title = "OpenCode permission";
}

void describeQuestions(const std::vector<OpenCodeQuestion>& questions, control::InteractionRequest& shown) {
  AnyCodable::List cards;
  for (const auto& question : questions) {
    AnyCodable::List options;
    for (const auto& option : question.options) {
      options.emplace_back(AnyCodable::Map{{"label", option.label}, {"description", option.description.value_or("")}});
    }
    cards.emplace_back(AnyCodable::Map{{"question", question.question},
                                       {"header", question.header.value_or("OpenCode")},
                                       {"options", std::move(options)},
                                       {"multiSelect", question.multiple == true}});
  }
  shown.toolName = "AskUserQuestion";
  shown.toolInput = AnyCodable::Map{{"questions", std::move(cards)}};
}

void sendUnavailable(platform::HeldConnection& connection) { connection.sendFinal(openCodeUnavailableReply()); }

}  // namespace

std::shared_ptr<OpenCodeSource> OpenCodeSource::create(Dependencies dependencies) {
  return std::shared_ptr<OpenCodeSource>(new OpenCodeSource(std::move(dependencies)));
}

const std::string& OpenCodeSource::id() const {
  static const std::string id = "opencode-plugin";
  return id;
}

const control::AgentDisplayInfo& OpenCodeSource::displayInfo() const {
  static const control::AgentDisplayInfo info{"OpenCode", "terminal.fill", AccentColors::brandOrange};
  return info;
}

void OpenCodeSource::start() {
  sequence_.check();
  try {
    if (deps_.refreshPluginToken) deps_.refreshPluginToken();
  } catch (...) {
    // The plug-in keeps the token it has; its posts still reach us while that one is current.
  }
  const std::weak_ptr<OpenCodeSource> weak = weak_from_this();
  deps_.intake.attach(
      [weak](const OpenCodeEventRequest& request) {
        if (const auto self = weak.lock()) self->handle(request);
      },
      [weak](const OpenCodeInteractionRequest& request, std::shared_ptr<platform::HeldConnection> connection) {
        if (const auto self = weak.lock()) self->handleInteraction(request, std::move(connection));
      });
}

void OpenCodeSource::stop() {
  sequence_.check();
  deps_.intake.detach();
  for (const auto& [requestId, transport] : std::exchange(transports_, {})) transport->closeFromSource();
  sessionDirectories_.clear();
  recentEventKeys_.clear();
}

void OpenCodeSource::handle(const OpenCodeEventRequest& request) {
  sequence_.check();
  if (request.sessionId) {
    if (auto folder = trimmedNonBlank(request.cwd)) sessionDirectories_.insert_or_assign(*request.sessionId, *folder);
  }
  const bool endsRequest = request.event == "question.replied" || request.event == "question.rejected" ||
                           request.event == "permission.replied";
  if (endsRequest && request.toolUseId) supersede(*request.toolUseId);
  const auto event = OpenCodeEventMapper::agentEvent(request, deps_.clock);
  if (!event || !shouldEmit(*event)) return;
  if (onEvent) onEvent(*event);
}

bool OpenCodeSource::shouldEmit(const AgentEvent& event) {
  const std::string key = event.hookEventName() + "|" + event.sessionId().value_or("") + "|" +
                          event.toolUseId().value_or("") + "|" + event.status().value_or("");
  return recentEventKeys_.admit(key);
}

void OpenCodeSource::supersede(const std::string& requestId) {
  const auto held = transports_.extract(requestId);
  if (held) held.mapped()->closeFromSource();
}

void OpenCodeSource::handleInteraction(const OpenCodeInteractionRequest& request,
                                       std::shared_ptr<platform::HeldConnection> connection) {
  sequence_.check();
  if (request.version != kSupportedVersion) return sendUnavailable(*connection);
  control::InteractionRequest shown{.id = platform::Uuid::random(),
                                    .sessionId = request.sessionId,
                                    .toolUseId = request.requestId,
                                    .shellPid = request.shellPid,
                                    .source = "opencode",
                                    .receivedAt = deps_.clock.now(),
                                    .assistantDisplayName = "OpenCode"};
  std::shared_ptr<OpenCodeRemoteClosable> transport;
  if (request.kind == OpenCodeInteractionRequest::Kind::permission) {
    transport = OpenCodePermissionTransport::create(std::move(connection), deps_.main);
    describePermission(request, shown);
  } else {
    if (!request.questions || request.questions->empty()) return sendUnavailable(*connection);
    transport = OpenCodeQuestionTransport::create(std::move(connection), *request.questions, deps_.main);
    describeQuestions(*request.questions, shown);
  }
  shown.projectDir = request.cwd;
  if (!shown.projectDir && request.sessionId) {
    const auto remembered = sessionDirectories_.find(*request.sessionId);
    if (remembered != sessionDirectories_.end()) shown.projectDir = remembered->second;
  }
  hold(request.requestId, transport);
  if (!onInteraction) return transport->cancel();
  deliverInteraction(deps_.main, shared_from_this(), {id(), std::move(shown), transport});
}

void OpenCodeSource::hold(const std::string& requestId, const std::shared_ptr<OpenCodeRemoteClosable>& transport) {
  supersede(requestId);
  transports_.emplace(requestId, transport);
  transport->onRemoteClose([weak = weak_from_this(), requestId, closed = transport.get()] {
    const auto self = weak.lock();
    if (!self) return;
    const auto held = self->transports_.find(requestId);
    if (held != self->transports_.end() && held->second.get() == closed) self->transports_.erase(held);
  });
}

}  // namespace tovix::agents

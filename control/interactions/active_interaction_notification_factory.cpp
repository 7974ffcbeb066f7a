#include "control/interactions/active_interaction_notification_factory.h"

#include "control/notifications/notification_payloads.h"
#include "mascot/behavior/control_source.h"

namespace tovix::control {
namespace {

const char* const kPermissionPayloadType = "claude.permission";
const char* const kElicitationPayloadType = "claude.elicitation";

std::optional<std::string> firstQuestion(const InteractionRequest& request) {
  if (!request.toolInput) return std::nullopt;
  const auto questions = request.toolInput->find("questions");
  if (questions == request.toolInput->end()) return std::nullopt;
  const auto& list = questions->second.json();
  if (!list.is_array() || list.empty() || !list.front().is_object()) return std::nullopt;
  const auto question = list.front().find("question");
  if (question == list.front().end() || !question->is_string()) return std::nullopt;
  return question->get<std::string>();
}

std::string permissionBody(const InteractionRequest& request) {
  if (request.toolName == "AskUserQuestion") {
    if (auto question = firstQuestion(request)) return *question;
  }
  if (request.message && !request.message->empty()) return *request.message;
  return request.assistantDisplayName + " wants to use " + request.toolName.value_or("a tool") + " in " +
         request.projectName.value_or("a project");
}

// The payload's JSON text; none when it cannot be written (the row is made
// without it).
template <class Payload>
std::optional<std::string> encoded(const Payload& payload) {
  try {
    return nlohmann::json(payload).dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> permissionPayload(const InteractionRequest& request) {
  return encoded(ClaudePermissionPayload{.toolName = request.toolName.value_or("Unknown"),
                                         .projectName = request.projectName,
                                         .sessionId = request.sessionId,
                                         .agentId = request.agentId,
                                         .toolUseId = request.toolUseId,
                                         .eventId = request.id,
                                         .assistantName = request.assistantDisplayName});
}

std::optional<std::string> elicitationPayload(const InteractionRequest& request, const std::string& promptText) {
  return encoded(ClaudeElicitationPayload{.sessionId = request.sessionId,
                                          .projectName = request.projectName,
                                          .assistantName = request.assistantDisplayName,
                                          .promptText = promptText});
}

NotificationMessage make(const InteractionRequest& request, std::string title, std::string body,
                         NotificationCategory category, const char* payloadType, std::optional<std::string> payload,
                         platform::Date now) {
  mascot::ControlSource sourceId(request.source, "unknown");
  return {.id = platform::Uuid::random(),
          .kind = NotificationKind::request,
          .category = category,
          .priority = NotificationPriority::high,
          .source = agents::agentSourceFromRawSource(sourceId.value()),
          .sourceId = sourceId.value(),
          .title = std::move(title),
          .body = std::move(body),
          .createdAt = now,
          .isRead = false,
          .resolution = ResolutionOutcome::pending,
          .isActive = true,
          .payloadType = payloadType,
          .payload = std::move(payload)};
}

}  // namespace

std::optional<NotificationMessage> ActiveInteractionNotificationFactory::makeMessage(const InteractionRequest& request,
                                                                                     platform::Date now) {
  const auto& assistant = request.assistantDisplayName;
  if (request.notificationType == "permission_prompt") {
    auto body = request.message.value_or(assistant + " needs your approval");
    return make(request, request.title.value_or("Permission Required"), std::move(body),
                NotificationCategory::permissionRequest, kPermissionPayloadType, permissionPayload(request), now);
  }
  if (request.notificationType == "elicitation_dialog") {
    auto body = request.message.value_or(assistant + " needs your input");
    auto payload = elicitationPayload(request, body);
    return make(request, request.title.value_or("Input Needed"), std::move(body),
                NotificationCategory::elicitationDialog, kElicitationPayloadType, std::move(payload), now);
  }
  if (request.notificationType) return std::nullopt;
  auto body = permissionBody(request);
  if (request.toolName == "AskUserQuestion") {
    auto payload = elicitationPayload(request, body);
    return make(request, "Question", std::move(body), NotificationCategory::elicitationDialog, kElicitationPayloadType,
                std::move(payload), now);
  }
  return make(request, "Permission Requested", std::move(body), NotificationCategory::permissionRequest,
              kPermissionPayloadType, permissionPayload(request), now);
}

}  // namespace tovix::control

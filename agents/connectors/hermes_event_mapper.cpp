#include "agents/connectors/hermes_event_mapper.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "agents/payload_lookup.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 37> kHermesHookNames{{
    {"session.start", "SessionStart"},
    {"session_started", "SessionStart"},
    {"on_session_start", "SessionStart"},
    {"on_session_created", "SessionStart"},
    {"session.end", "SessionEnd"},
    {"session_ended", "SessionEnd"},
    {"on_session_end", "SessionEnd"},
    {"on_session_finalize", "SessionEnd"},
    {"on_session_reset", "SessionEnd"},
    {"run.completed", "SessionEnd"},
    {"pre_llm_call", "UserPromptSubmit"},
    {"pre_api_request", "UserPromptSubmit"},
    {"message.start", "UserPromptSubmit"},
    {"run.started", "UserPromptSubmit"},
    {"user_prompt_submit", "UserPromptSubmit"},
    {"post_llm_call", "Stop"},
    {"post_api_request", "Stop"},
    {"message.complete", "Stop"},
    {"pre_tool_call", "PreToolUse"},
    {"tool.start", "PreToolUse"},
    {"tool.generating", "PreToolUse"},
    // Becomes "PostToolUseFailure" when the call failed.
    {"post_tool_call", "PostToolUse"},
    {"tool.complete", "PostToolUse"},
    {"pre_approval_request", "PermissionRequest"},
    {"approval.request", "PermissionRequest"},
    {"clarify.request", "Notification"},
    {"post_approval_response", "Notification"},
    {"approval.responded", "Notification"},
    {"subagent.start", "SubagentStart"},
    {"subagent_start", "SubagentStart"},
    {"on_subagent_start", "SubagentStart"},
    {"subagent.stop", "SubagentStop"},
    {"subagent_stop", "SubagentStop"},
    {"on_subagent_stop", "SubagentStop"},
    {"api_request_error", "StopFailure"},
    {"error", "StopFailure"},
    {"run.failed", "StopFailure"},
}};

constexpr std::array<std::string_view, 5> kFailedStatuses{"error", "failed", "failure", "cancelled", "canceled"};

// Filled from the payload when neither the record's tool input nor the
// payload's "args" has them.
constexpr std::array<std::string_view, 7> kCopiedPayloadKeys{"command", "description", "pattern_key", "pattern_keys",
                                                             "surface", "question", "prompt"};

bool toolCallFailed(const HermesEventRequest& request, const PayloadLookup& payload) {
  if (request.status) {
    const std::string status = platform::lowercasedForMatching(*request.status);
    for (const auto failed : kFailedStatuses)
      if (status == failed) return true;
  }
  return payload.string("error").has_value();
}

std::string normalizedHookName(const std::string& sourceName, const HermesEventRequest& request,
                               const PayloadLookup& payload) {
  const std::string name = platform::lowercasedForMatching(platform::trimWhitespaceAndNewlines(sourceName));
  for (const auto& [hermesName, hookName] : kHermesHookNames) {
    if (name != hermesName) continue;
    if (hookName == "PostToolUse" && toolCallFailed(request, payload)) return "PostToolUseFailure";
    return std::string(hookName);
  }
  return request.hookEventName.value_or(sourceName);
}

// Untrimmed on purpose: a padded approval name still maps to
// "PermissionRequest" but is not treated as an approval.
bool isApprovalRequest(const std::string& sourceName) {
  const std::string name = platform::lowercasedForMatching(sourceName);
  return name == "pre_approval_request" || name == "approval.request";
}

AnyCodable::Map mergedToolInput(const HermesEventRequest& request, const AnyCodable::Map& payload, bool isApproval) {
  AnyCodable::Map input = request.toolInput.value_or(AnyCodable::Map{});
  if (const auto args = PayloadLookup(payload).object("args")) input.insert(args->begin(), args->end());
  for (const auto key : kCopiedPayloadKeys) {
    if (input.contains(key)) continue;
    if (const auto found = payload.find(key); found != payload.end()) input.emplace(key, found->second);
  }
  if (isApproval && !input.contains("command") && request.message) input.emplace("command", *request.message);
  return input;
}

std::optional<std::string> firstPresent(std::initializer_list<std::optional<std::string>> candidates) {
  for (const auto& candidate : candidates)
    if (candidate) return candidate;
  return std::nullopt;
}
}  // namespace

std::optional<AgentEvent> HermesEventMapper::agentEvent(const HermesEventRequest& request,
                                                        const platform::Clock& clock) {
  const auto sourceName = request.event ? request.event : request.hookEventName;
  if (!sourceName) return std::nullopt;
  static const AnyCodable::Map kNoPayload;
  const AnyCodable::Map& payloadMap = request.payload ? *request.payload : kNoPayload;
  const PayloadLookup payload(payloadMap);
  const bool isApproval = isApprovalRequest(*sourceName);
  AnyCodable::Map toolInput = mergedToolInput(request, payloadMap, isApproval);

  return AgentEvent(
      {
          .hookEventName = normalizedHookName(*sourceName, request, payload),
          .sessionId = request.sessionId ? request.sessionId : request.taskId,
          .cwd = request.cwd,
          .transcriptPath = payload.string("transcript_path"),
          .toolName = isApproval ? std::optional<std::string>("HermesApproval") : request.toolName,
          .toolInput = toolInput.empty() ? request.toolInput : std::move(toolInput),
          .toolResponse = request.toolResponse,
          .toolUseId = request.toolUseId,
          .message = firstPresent({request.message, payload.string("question"), payload.string("description"),
                                   payload.string("command"), payload.string("message")}),
          .title = firstPresent(
              {request.title, isApproval ? std::optional<std::string>("Hermes approval") : std::nullopt}),
          .notificationType = request.notificationType,
          .source = "hermes",
          .reason = request.reason,
          .status = request.status ? request.status : payload.string("status"),
          .model = request.model,
          .lastAssistantMessage = payload.string("last_assistant_message"),
          .agentId = request.agentId,
          .agentType = request.agentType,
          .taskId = request.taskId,
          .taskSubject = request.taskSubject,
          .inputTokens = request.inputTokens,
          .outputTokens = request.outputTokens,
          .cacheCreationInputTokens = request.cacheCreationInputTokens,
          .cacheReadInputTokens = request.cacheReadInputTokens,
      },
      clock);
}

}  // namespace tovix::agents

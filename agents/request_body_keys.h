#pragma once

#include <string_view>

// The member names that the agents' hook and plugin request bodies share,
// written and read under these names.
namespace tovix::agents::requestBodyKey {

constexpr std::string_view event = "event";
constexpr std::string_view hookEventName = "hook_event_name";
constexpr std::string_view kind = "kind";
constexpr std::string_view requestId = "request_id";
constexpr std::string_view sessionId = "session_id";
constexpr std::string_view cwd = "cwd";
constexpr std::string_view version = "version";
constexpr std::string_view toolName = "tool_name";
constexpr std::string_view toolInput = "tool_input";
constexpr std::string_view toolResponse = "tool_response";
constexpr std::string_view toolUseId = "tool_use_id";
constexpr std::string_view message = "message";
constexpr std::string_view title = "title";
constexpr std::string_view notificationType = "notification_type";
constexpr std::string_view reason = "reason";
constexpr std::string_view status = "status";
constexpr std::string_view model = "model";
constexpr std::string_view agentId = "agent_id";
constexpr std::string_view agentType = "agent_type";
constexpr std::string_view taskId = "task_id";
constexpr std::string_view taskSubject = "task_subject";
constexpr std::string_view inputTokens = "input_tokens";
constexpr std::string_view outputTokens = "output_tokens";
constexpr std::string_view cacheCreationInputTokens = "cache_creation_input_tokens";
constexpr std::string_view cacheReadInputTokens = "cache_read_input_tokens";
constexpr std::string_view shellPid = "shell_pid";
constexpr std::string_view payload = "payload";

}  // namespace tovix::agents::requestBodyKey

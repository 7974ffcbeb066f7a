#include "agents/hook_event_type.h"

#include <string>

#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

constexpr std::array<std::string_view, kHookEventTypeCount> kRawValues{
    "SessionStart",     "SessionEnd",     "UserPromptSubmit", "PreToolUse",    "PostToolUse",
    "PostToolUseFailure", "PermissionRequest", "PermissionResult", "TurnStarted", "SessionHeartbeat",
    "Interrupt",        "Stop",           "StopFailure",      "StopCancelled", "PermissionDenied",
    "SubagentStart",    "SubagentStop",   "Notification",     "PreCompact",    "PostCompact",
    "TaskCompleted",    "TeammateIdle",   "ConfigChange",     "WorktreeCreate", "WorktreeRemove",
};

}  // namespace

std::string_view rawValue(HookEventType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kRawValues.size() ? kRawValues[index] : std::string_view{};
}

std::optional<HookEventType> hookEventTypeFromRawValue(std::string_view text) {
  for (std::size_t i = 0; i < kRawValues.size(); ++i) {
    if (kRawValues[i] == text) return static_cast<HookEventType>(i);
  }
  return std::nullopt;
}

void to_json(nlohmann::json& json, HookEventType type) { json = std::string(rawValue(type)); }

void from_json(const nlohmann::json& json, HookEventType& type) {
  if (!json.is_string()) platform::throwTypeMismatch({}, "a string", json);
  const auto& text = json.get_ref<const std::string&>();
  const auto parsed = hookEventTypeFromRawValue(text);
  if (!parsed)
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, {},
                                  "Cannot initialize HookEventType from invalid String value " + text);
  type = *parsed;
}

}  // namespace tovix::agents

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// The hook event names the system acts on. Events carry the name as free text
// (AgentEvent::hookEventName); a consumer converts it with
// hookEventTypeFromRawValue and treats no value as a name it does not know.
enum class HookEventType : std::uint8_t {
  sessionStart,
  sessionEnd,
  userPromptSubmit,
  preToolUse,
  postToolUse,
  postToolUseFailure,
  permissionRequest,
  permissionResult,
  turnStarted,
  sessionHeartbeat,
  interrupt,
  stop,
  stopFailure,
  stopCancelled,
  permissionDenied,
  subagentStart,
  subagentStop,
  notification,
  preCompact,
  postCompact,
  taskCompleted,
  teammateIdle,
  configChange,
  worktreeCreate,
  worktreeRemove,  // keep last: the count below follows it
};

inline constexpr std::size_t kHookEventTypeCount = static_cast<std::size_t>(HookEventType::worktreeRemove) + 1;

// Every case in declaration order.
inline constexpr std::array<HookEventType, kHookEventTypeCount> kAllHookEventTypes = [] {
  std::array<HookEventType, kHookEventTypeCount> cases{};
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = static_cast<HookEventType>(i);
  return cases;
}();

// The name exactly as an agent sends it: "SessionStart", "PreToolUse", ...
std::string_view rawValue(HookEventType type);

// Exact, case-sensitive match: "Stop" is stop, "stop" and "STOP" are nothing.
std::optional<HookEventType> hookEventTypeFromRawValue(std::string_view text);

// JSON: the raw value as a string. Reading a string that is none of the names
// throws platform::DecodingError (dataCorrupted) naming the value; a value
// that is not a string throws it as typeMismatch.
void to_json(nlohmann::json& json, HookEventType type);
void from_json(const nlohmann::json& json, HookEventType& type);

}  // namespace tovix::agents

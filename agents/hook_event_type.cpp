#include "agents/hook_event_type.h"

#include <string>

#include "platform/enum_names.h"
#include "platform/json_reader.h"

namespace tovix::agents {

namespace {

using T = HookEventType;

constexpr auto kHookEventNames = platform::enumNames<T>({
    {T::sessionStart, "SessionStart"},
    {T::sessionEnd, "SessionEnd"},
    {T::userPromptSubmit, "UserPromptSubmit"},
    {T::preToolUse, "PreToolUse"},
    {T::postToolUse, "PostToolUse"},
    {T::postToolUseFailure, "PostToolUseFailure"},
    {T::permissionRequest, "PermissionRequest"},
    {T::permissionResult, "PermissionResult"},
    {T::turnStarted, "TurnStarted"},
    {T::sessionHeartbeat, "SessionHeartbeat"},
    {T::interrupt, "Interrupt"},
    {T::stop, "Stop"},
    {T::stopFailure, "StopFailure"},
    {T::stopCancelled, "StopCancelled"},
    {T::permissionDenied, "PermissionDenied"},
    {T::subagentStart, "SubagentStart"},
    {T::subagentStop, "SubagentStop"},
    {T::notification, "Notification"},
    {T::preCompact, "PreCompact"},
    {T::postCompact, "PostCompact"},
    {T::taskCompleted, "TaskCompleted"},
    {T::teammateIdle, "TeammateIdle"},
    {T::configChange, "ConfigChange"},
    {T::worktreeCreate, "WorktreeCreate"},
    {T::worktreeRemove, "WorktreeRemove"},
});
static_assert(kHookEventNames.size() == kHookEventTypeCount);

}  // namespace

std::string_view rawValue(HookEventType type) { return kHookEventNames.name(type); }

std::optional<HookEventType> hookEventTypeFromRawValue(std::string_view text) { return kHookEventNames.parse(text); }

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

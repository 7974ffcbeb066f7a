#include "doctor/activity_checks.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "doctor/age_text.h"
#include <cctype>

namespace tovix::doctor {
namespace {

// The doctor's own delivery-test pings carry session ids with this prefix.
constexpr std::string_view kPingSessionPrefix = "doctor-test-";

bool isRealEvent(const HookDiagnostics::Entry& entry) {
  return entry.stage == "local_server_decode" && entry.status == "decoded" &&
         !(entry.sessionId && entry.sessionId->starts_with(kPingSessionPrefix));
}

bool isOneOf(const std::optional<std::string>& value, std::initializer_list<std::string_view> candidates) {
  return value && std::find(candidates.begin(), candidates.end(), *value) != candidates.end();
}

std::string tagText(const HookDiagnostics::Entry& entry) {
  std::string tag = entry.assistantClientKind.value_or("") + " " + entry.source.value_or("");
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
  return tag;
}

// The row over the real events `belongs` picks: the newest one's age and
// hook event name (`unnamed` without one) and how many there are.
agents::HookCheck activityRow(const DiagnosticsEntries& entries, platform::Date now,
                  const std::function<bool(const HookDiagnostics::Entry&)>& belongs, std::string_view unnamed,
                  std::string noneMessage) {
  const HookDiagnostics::Entry* newest = nullptr;
  int count = 0;
  for (const auto& entry : entries) {
    if (!isRealEvent(entry) || !belongs(entry)) continue;
    if (!newest) newest = &entry;
    ++count;
  }
  agents::HookCheck row;
  if (!newest) {
    row.status = agents::HookCheck::Status::warning;
    row.message = std::move(noneMessage);
    return row;
  }
  const double age = now - newest->receivedAt;
  row.status = age < 300 ? agents::HookCheck::Status::ok : agents::HookCheck::Status::warning;
  row.message = "Last heard " + formatAge(age) + ", " + newest->hookEventName.value_or(std::string(unnamed)) + " (" +
                std::to_string(count) + " recent events)";
  return row;
}

agents::HookCheck named(agents::HookCheck row, std::string id, std::string name) {
  row.id = std::move(id);
  row.name = std::move(name);
  row.canAutoFix = false;
  return row;
}

}  // namespace

bool matchesAgent(const HookDiagnostics::Entry& entry, std::string_view agentId) {
  if (agentId == "claude-code")
    return isOneOf(entry.assistantClientKind, {"claude"}) || isOneOf(entry.source, {"claude", "claude-code"});
  if (agentId == "codex-cli")
    return isOneOf(entry.assistantClientKind, {"codexCLI", "codexDesktop", "codex"}) ||
           isOneOf(entry.source, {"codex-cli", "codex", "cli"});
  if (agentId == "cursor")
    return isOneOf(entry.assistantClientKind, {"cursor"}) ||
           (entry.source && (*entry.source == "cursor" || entry.source->starts_with("cursor-")));
  return false;
}

agents::HookCheck checkRealHookActivity(const DiagnosticsEntries& entries, const HookAgent& agent, platform::Date now) {
  auto row = activityRow(
      entries, now, [&](const auto& entry) { return matchesAgent(entry, agent.id); }, "unknown",
      "Nothing heard from " + agent.displayName + " lately. Use it once, then run this again.");
  return named(std::move(row), "real_hook_activity_" + agent.id, agent.displayName + " activity");
}

agents::HookCheck checkHermesActivity(const DiagnosticsEntries& entries, platform::Date now) {
  auto row = activityRow(
      entries, now, [](const auto& entry) { return tagText(entry).find("hermes") != std::string::npos; }, "event",
      "No recent Hermes events seen. Open Hermes and send a message after installing the plugin.");
  return named(std::move(row), "real_hook_activity_hermes", "Hermes activity");
}

agents::HookCheck checkOpenCodeActivity(const DiagnosticsEntries& entries, platform::Date now) {
  auto row = activityRow(
      entries, now,
      [](const auto& entry) {
        const auto tag = tagText(entry);
        return tag.find("opencode") != std::string::npos || tag.find("open-code") != std::string::npos;
      },
      "event", "No recent OpenCode events seen. Start a normal session after installing the plugin.");
  return named(std::move(row), "real_hook_activity_opencode", "OpenCode activity");
}

}  // namespace tovix::doctor

#include "doctor/hook_diagnostics/hook_diagnostics.h"

#include "platform/json_dates.h"

namespace tovix::doctor {

namespace {

nlohmann::json textOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

void HookDiagnostics::add(Entry entry) {
  sequence_.check();
  entries_.push_front(std::move(entry));
  while (entries_.size() > limit) entries_.pop_back();
}

nlohmann::json HookDiagnostics::recentPayload() const {
  sequence_.check();
  auto payload = nlohmann::json::array();
  for (const auto& entry : entries_) {
    payload.push_back({
        {"received_at", platform::formatIso8601(entry.receivedAt, platform::Iso8601Precision::milliseconds)},
        {"stage", entry.stage},
        {"hook_event_name", textOrNull(entry.hookEventName)},
        {"source", textOrNull(entry.source)},
        {"assistant_client_kind", textOrNull(entry.assistantClientKind)},
        {"session_id", textOrNull(entry.sessionId)},
        {"route", textOrNull(entry.route)},
        {"connector_id", textOrNull(entry.connectorId)},
        {"status", entry.status},
        {"detail", textOrNull(entry.detail)},
    });
  }
  return payload;
}

}  // namespace tovix::doctor

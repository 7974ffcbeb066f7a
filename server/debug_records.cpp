#include "server/debug_records.h"

#include <cmath>

#include "platform/json_text.h"
#include "platform/text.h"

namespace tovix::server {

namespace {

using Json = nlohmann::ordered_json;

template <class T>
void putIfPresent(Json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

}  // namespace

std::optional<DebugCrashTestRequest> DebugCrashTestRequest::decode(std::string_view body) {
  const auto json = platform::parseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  DebugCrashTestRequest request;
  if (const auto it = json->find("trigger"); it != json->end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    request.trigger = it->get<std::string>();
  }
  return request;
}

std::string DebugCrashTestRequest::validatedTrigger(std::string_view defaultValue) const {
  constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.:-";
  const std::string given = trigger.value_or("");
  const auto trimmed = platform::trimWhitespaceAndNewlines(given);
  if (trimmed.empty()) return std::string(defaultValue);
  // Every allowed character is one byte, so a byte count past 80 or a byte
  // outside the set refuses the trigger whatever its characters are.
  if (trimmed.size() > 80 || trimmed.find_first_not_of(kAllowed) != std::string_view::npos) throw InvalidTrigger();
  return std::string(trimmed);
}

std::optional<std::string> encode(const SessionsSnapshotResponse& response) {
  Json sessions = Json::array();
  for (const auto& session : response.sessions) {
    if (session.lastEventAgeSeconds && !std::isfinite(*session.lastEventAgeSeconds)) return std::nullopt;
    Json item = {{"sessionId", session.sessionId},
                 {"source", session.source},
                 {"phase", session.phase},
                 {"status", session.status}};
    putIfPresent(item, "projectName", session.projectName);
    item["activeSubagentCount"] = session.activeSubagentCount;
    putIfPresent(item, "lastEventAgeSeconds", session.lastEventAgeSeconds);
    item["sessionTokens"] = session.sessionTokens;
    sessions.push_back(std::move(item));
  }
  Json json = {{"sessions", std::move(sessions)},
               {"lifetimeTokens", response.lifetimeTokens},
               {"todayTokens", response.todayTokens}};
  return platform::compactText(json);
}

std::optional<std::string> encode(const ConnectionDoctorReportResponse& response) {
  Json json = {{"status", response.status}};
  putIfPresent(json, "shortCode", response.shortCode);
  putIfPresent(json, "error", response.error);
  return platform::compactText(json);
}

std::optional<std::string> encode(const DebugCrashTestResponse& response) {
  Json json = {{"status", response.status},
               {"trigger", response.trigger},
               {"crashAfterSeconds", response.crashAfterSeconds}};
  return platform::compactText(json);
}

}  // namespace tovix::server

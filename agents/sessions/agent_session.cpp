#include "agents/sessions/agent_session.h"

#include <algorithm>

#include "agents/json_member_reader.h"
#include "platform/enum_names.h"
#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Phase = AgentSession::Phase;

constexpr auto kPhaseNames =
    platform::enumNames<Phase>({{Phase::idle, "idle"}, {Phase::running, "running"}, {Phase::compacting, "compacting"}});

std::optional<platform::Date> readDate(const platform::JsonObjectReader& read, std::string_view key) {
  const nlohmann::json* value = read.find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) read.throwTypeMismatch(key, "a number", *value);
  return platform::dateFromSecondsSince2001(value->get<double>());
}

AgentSource readAgentSource(const platform::JsonObjectReader& read) {
  if (const auto source = read.string("agentSource")) return agentSourceFromRawValue(*source).value_or(AgentSource::unknown);
  const auto legacy = read.string("assistantSource");
  return agentSourceFromRawSource(legacy ? std::optional<std::string_view>(*legacy) : std::nullopt);
}

AgentSession::Phase readPhase(const platform::JsonObjectReader& read) {
  const auto text = read.string("phase");
  if (!text) return AgentSession::Phase::idle;
  if (const auto phase = kPhaseNames.parse(*text)) return *phase;
  throwUnknownCase(read, "phase");
}

template <class T>
void putIfPresent(nlohmann::json& json, const char* key, const std::optional<T>& value) {
  if (value) json[key] = *value;
}

}  // namespace

std::string_view rawValue(AgentSession::Status status) {
  return status == AgentSession::Status::active ? "active" : "ended";
}

std::string_view rawValue(AgentSession::Phase phase) { return kPhaseNames.name(phase); }

nlohmann::json AgentSession::toJson() const {
  nlohmann::json json = nlohmann::json::object();
  json["id"] = id;
  putIfPresent(json, "projectDir", projectDir);
  putIfPresent(json, "projectName", projectName);
  json["agentSource"] = agentSource;
  json["status"] = rawValue(status);
  json["phase"] = rawValue(phase);
  json["eventCount"] = eventCount;
  json["startedAt"] = platform::secondsSince2001(startedAt);
  if (lastEventAt) json["lastEventAt"] = platform::secondsSince2001(*lastEventAt);
  putIfPresent(json, "lastToolName", lastToolName);
  json["activeSubagentCount"] = activeSubagentCount;
  putIfPresent(json, "terminalPid", terminalPid);
  putIfPresent(json, "shellPid", shellPid);
  putIfPresent(json, "transcriptPath", transcriptPath);
  return json;
}

AgentSession AgentSession::fromJson(const nlohmann::json& json) {
  const platform::JsonObjectReader read(json);
  AgentSession session;
  session.id = read.requiredString("id");
  session.projectDir = read.string("projectDir");
  session.projectName = read.string("projectName");
  session.agentSource = readAgentSource(read);
  session.status = read.requiredString("status") == "active" ? Status::active : Status::ended;
  session.phase = readPhase(read);
  session.eventCount = requiredMember(read, "eventCount", read.integer("eventCount"));
  session.startedAt = requiredMember(read, "startedAt", readDate(read, "startedAt"));
  session.lastEventAt = readDate(read, "lastEventAt");
  session.lastToolName = read.string("lastToolName");
  session.activeSubagentCount = std::max<std::int64_t>(0, read.integer("activeSubagentCount").value_or(0));
  session.terminalPid = read.integer("terminalPid");
  session.shellPid = read.integer("shellPid");
  session.transcriptPath = read.string("transcriptPath");
  return session;
}

}  // namespace tovix::agents

#include "agents/sessions/agent_session.h"

#include <algorithm>

#include "platform/json_members.h"
#include "platform/enum_names.h"
#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Phase = AgentSession::Phase;

constexpr auto kPhaseNames =
    platform::enumNames<Phase>({{Phase::idle, "idle"}, {Phase::running, "running"}, {Phase::compacting, "compacting"}});

std::optional<platform::Date> readDate(const platform::JsonObjectReader& read, std::string_view key) {
  if (const auto seconds = read.number(key)) return platform::dateFromSecondsSince2001(*seconds);
  return std::nullopt;
}

AgentSource readAgentSource(const platform::JsonObjectReader& read) {
  if (const auto source = read.string("agentSource"))
    return agentSourceFromRawValue(*source).value_or(AgentSource::unknown);
  const auto legacy = read.string("assistantSource");
  return agentSourceFromRawSource(legacy ? std::optional<std::string_view>(*legacy) : std::nullopt);
}

}  // namespace

std::string_view rawValue(AgentSession::Status status) {
  return status == AgentSession::Status::active ? "active" : "ended";
}

std::string_view rawValue(AgentSession::Phase phase) { return kPhaseNames.name(phase); }

nlohmann::json AgentSession::toJson() const {
  nlohmann::json json = nlohmann::json::object();
  json["id"] = id;
  platform::putMember(json, "projectDir", projectDir);
  platform::putMember(json, "projectName", projectName);
  json["agentSource"] = agentSource;
  json["status"] = rawValue(status);
  json["phase"] = rawValue(phase);
  json["eventCount"] = eventCount;
  json["startedAt"] = platform::secondsSince2001(startedAt);
  if (lastEventAt) json["lastEventAt"] = platform::secondsSince2001(*lastEventAt);
  platform::putMember(json, "lastToolName", lastToolName);
  json["activeSubagentCount"] = activeSubagentCount;
  platform::putMember(json, "terminalPid", terminalPid);
  platform::putMember(json, "shellPid", shellPid);
  platform::putMember(json, "transcriptPath", transcriptPath);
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
  session.phase = platform::optionalCase(read, "phase", kPhaseNames).value_or(Phase::idle);
  session.eventCount = platform::requiredMember<std::int64_t>(read, "eventCount");
  session.startedAt = platform::dateFromSecondsSince2001(platform::requiredMember<double>(read, "startedAt"));
  session.lastEventAt = readDate(read, "lastEventAt");
  session.lastToolName = read.string("lastToolName");
  session.activeSubagentCount = std::max<std::int64_t>(0, read.integer("activeSubagentCount").value_or(0));
  session.terminalPid = read.integer("terminalPid");
  session.shellPid = read.integer("shellPid");
  session.transcriptPath = read.string("transcriptPath");
  return session;
}

}  // namespace tovix::agents

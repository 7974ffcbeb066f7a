#include "agents/agent_source.h"

#include <string>

#include "platform/json_reader.h"
#include "platform/text.h"

namespace tovix::agents {

std::string_view rawValue(AgentSource source) {
  switch (source) {
    case AgentSource::claudeCode: return "claudeCode";
    case AgentSource::codex: return "codex";
    case AgentSource::kimiCode: return "kimiCode";
    case AgentSource::grokBuild: return "grokBuild";
    case AgentSource::openCode: return "openCode";
    case AgentSource::cursor: return "cursor";
    case AgentSource::hermes: return "hermes";
    case AgentSource::unknown: return "unknown";
  }
  return "unknown";
}

std::optional<AgentSource> agentSourceFromRawValue(std::string_view text) {
  for (const AgentSource source : kAllAgentSources) {
    if (rawValue(source) == text) return source;
  }
  return std::nullopt;
}

AgentSource agentSourceFromRawSource(std::optional<std::string_view> text) {
  if (!text) return AgentSource::unknown;
  const std::string lower = platform::lowercasedForMatching(*text);
  const auto is = [&](std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      if (lower == name) return true;
    }
    return false;
  };
  if (is({"claude_code", "claude-code", "claudecode"})) return AgentSource::claudeCode;
  if (is({"codex", "codex-cli", "codex-desktop"})) return AgentSource::codex;
  if (is({"kimi", "kimi-code", "kimi_code"})) return AgentSource::kimiCode;
  if (is({"grok", "grok-build", "grok_build"})) return AgentSource::grokBuild;
  if (is({"opencode", "open-code", "open_code"})) return AgentSource::openCode;
  if (is({"cursor", "cursor-cli", "cursor-desktop"})) return AgentSource::cursor;
  if (is({"hermes", "hermes-agent", "hermes-desktop", "nous-hermes"})) return AgentSource::hermes;
  return AgentSource::unknown;
}

void to_json(nlohmann::json& json, AgentSource source) { json = std::string(rawValue(source)); }

void from_json(const nlohmann::json& json, AgentSource& source) {
  if (!json.is_string()) platform::throwTypeMismatch({}, "a string", json);
  source = agentSourceFromRawValue(json.get_ref<const std::string&>()).value_or(AgentSource::unknown);
}

}  // namespace tovix::agents

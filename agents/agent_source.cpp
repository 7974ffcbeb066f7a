#include "agents/agent_source.h"

#include <string>

#include "platform/enum_names.h"
#include "platform/json_reader.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

using S = AgentSource;

constexpr auto kNames = platform::enumNames<S>({
    {S::claudeCode, "claudeCode"},
    {S::codex, "codex"},
    {S::kimiCode, "kimiCode"},
    {S::grokBuild, "grokBuild"},
    {S::openCode, "openCode"},
    {S::cursor, "cursor"},
    {S::hermes, "hermes"},
    {S::unknown, "unknown"},
});
static_assert(kNames.size() == kAllAgentSources.size());

constexpr auto kAppIds = platform::enumNames<S>({
    {S::claudeCode, "claude-code"},
    {S::codex, "codex"},
    {S::kimiCode, "kimi-code"},
    {S::grokBuild, "grok-build"},
    {S::openCode, "opencode"},
    {S::cursor, "cursor"},
    {S::hermes, "hermes"},
    {S::unknown, "unknown"},
});
static_assert(kAppIds.size() == kAllAgentSources.size());

}  // namespace

std::string_view rawValue(AgentSource source) { return kNames.name(source); }

std::string_view sourceAppId(AgentSource source) { return kAppIds.name(source); }

std::optional<AgentSource> agentSourceForAppId(std::string_view appId) {
  for (const AgentSource source : kAllAgentSources) {
    if (source != AgentSource::unknown && sourceAppId(source) == appId) return source;
  }
  return std::nullopt;
}

std::optional<AgentSource> agentSourceFromRawValue(std::string_view text) { return kNames.parse(text); }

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

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// The family of coding agent that a session, a reconciliation policy or a
// lifecycle record belongs to. Its identity, stored and JSON form is its raw
// value (rawValue).
enum class AgentSource : std::uint8_t { claudeCode, codex, kimiCode, grokBuild, openCode, cursor, hermes, unknown };

// Every case in declaration order.
inline constexpr std::array<AgentSource, 8> kAllAgentSources{
    AgentSource::claudeCode, AgentSource::codex,  AgentSource::kimiCode, AgentSource::grokBuild,
    AgentSource::openCode,   AgentSource::cursor, AgentSource::hermes,   AgentSource::unknown};

// "claudeCode", "codex", "kimiCode", "grokBuild", "openCode", "cursor",
// "hermes", "unknown".
std::string_view rawValue(AgentSource source);

// The id of the agent's app in the control layer's counts and filters:
// "claude-code", "codex", "kimi-code", "grok-build", "opencode", "cursor",
// "hermes", "unknown".
std::string_view sourceAppId(AgentSource source);

// The agent family whose built-in app has `appId`; nothing for any other id.
std::optional<AgentSource> agentSourceForAppId(std::string_view appId);

// Exact, case-sensitive match against the raw values.
std::optional<AgentSource> agentSourceFromRawValue(std::string_view text);

// The tolerant parser of the source names that agents and connectors use
// ("claude-code", "codex-desktop", "kimi_code", ...): the text is lower-cased,
// not trimmed, and matched whole; anything unrecognised, and no text, gives
// unknown. It accepts other spellings than the client kind of an agent event:
// "claude", "vscode" and "cli" are unknown here.
AgentSource agentSourceFromRawSource(std::optional<std::string_view> text);

// JSON: the raw value as a string. Reading a string that is no raw value
// gives unknown; a value that is not a string throws platform::DecodingError
// (typeMismatch).
void to_json(nlohmann::json& json, AgentSource source);
void from_json(const nlohmann::json& json, AgentSource& source);

}  // namespace tovix::agents

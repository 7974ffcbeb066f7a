#include "agents/agent_event.h"

#include <algorithm>
#include <utility>

#include "platform/json_members.h"
#include "platform/json_parser.h"
#include "agents/request_body_keys.h"
#include "platform/json_dates.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Primary keys, written and read.
namespace key {
using namespace requestBodyKey;
constexpr std::string_view permissionMode = "permission_mode";
constexpr std::string_view transcriptPath = "transcript_path";
constexpr std::string_view source = "source";
constexpr std::string_view stopHookActive = "stop_hook_active";
constexpr std::string_view lastAssistantMessage = "last_assistant_message";
constexpr std::string_view permissionSuggestions = "permission_suggestions";
constexpr std::string_view terminalPid = "terminal_pid";
constexpr std::string_view receivedAt = "receivedAt";
}  // namespace key

// Alias keys: only read, and only when the keys before them gave nothing.
namespace alias {
constexpr std::string_view callId = "call_id";
constexpr std::string_view toolCallId = "tool_call_id";
constexpr std::string_view action = "action";
constexpr std::string_view text = "text";
constexpr std::string_view turnId = "turn_id";
constexpr std::string_view conversationId = "conversation_id";
constexpr std::string_view generationId = "generation_id";
constexpr std::string_view workspaceRoots = "workspace_roots";
constexpr std::string_view cursorVersion = "cursor_version";
}  // namespace alias

constexpr std::array<std::string_view, AgentEvent::kCodingKeyCount> kCodingKeys{
    key::hookEventName,  key::sessionId,
    key::cwd,            key::permissionMode,
    key::transcriptPath, key::toolName,
    key::toolInput,      key::toolResponse,
    key::toolUseId,      key::message,
    key::title,          key::notificationType,
    key::source,         key::reason,
    key::status,         key::model,
    key::stopHookActive, key::lastAssistantMessage,
    key::inputTokens,    key::outputTokens,
    key::cacheCreationInputTokens, key::cacheReadInputTokens,
    key::agentId,        key::agentType,
    key::taskId,         key::taskSubject,
    key::permissionSuggestions, key::terminalPid,
    key::shellPid,       key::receivedAt,
};

// "turn_id" as a string, or an integer in decimal; any other shape is absent.
std::optional<std::string> turnIdText(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get_ref<const std::string&>();
  if (const auto number = platform::jsonInteger(*value)) return std::to_string(*number);
  return std::nullopt;
}

std::string_view canonicalName(AgentEvent::AssistantClientKind kind) {
  using Kind = AgentEvent::AssistantClientKind;
  switch (kind) {
    case Kind::claude: return "claude-code";
    case Kind::codexCLI: return "codex-cli";
    case Kind::codexDesktop: return "codex-desktop";
    case Kind::codex: return "codex";
    case Kind::kimiCode: return "kimi-code";
    case Kind::grokBuild: return "grok-build";
    case Kind::openCode: return "opencode";
    case Kind::cursor: return "cursor";
    case Kind::hermes: return "hermes";
    case Kind::unknown: return "unknown";
  }
  return "unknown";
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

// Keys are read in a fixed order, so a body with several wrong types always
// reports the same one.
AgentEvent::Fields decodeFields(const Json& body) {
  const platform::JsonObjectReader read(body);
  AgentEvent::Fields f;
  f.hookEventName = read.requiredString(key::hookEventName);
  f.sessionId = read.firstString({key::sessionId, alias::conversationId, alias::generationId});
  f.cwd = read.string(key::cwd);
  if (!f.cwd) {
    if (auto roots = read.stringList(alias::workspaceRoots); roots && !roots->empty())
      f.cwd = std::move(roots->front());
  }
  f.permissionMode = read.string(key::permissionMode);
  f.transcriptPath = read.string(key::transcriptPath);
  f.toolName = read.string(key::toolName);
  f.toolInput = platform::optionalMember<AnyCodable::Map>(read, key::toolInput);
  // "tool_response" takes any shape and never fails the decoding.
  f.toolResponse = flexibleMapMember(read, key::toolResponse, "output");
  f.toolUseId = read.firstString({key::toolUseId, alias::callId, alias::toolCallId});
  f.message = read.firstString({key::message, alias::action, alias::text});
  f.title = read.string(key::title);
  f.notificationType = read.string(key::notificationType);
  f.source = read.string(key::source);
  f.reason = read.string(key::reason);
  f.status = read.string(key::status);
  f.model = read.firstString({key::model, alias::cursorVersion});
  f.stopHookActive = read.boolean(key::stopHookActive);
  f.lastAssistantMessage = read.string(key::lastAssistantMessage);
  f.agentId = read.string(key::agentId);
  f.agentType = read.string(key::agentType);
  f.taskId = read.string(key::taskId);
  if (!f.taskId) f.taskId = turnIdText(read.find(alias::turnId));
  f.taskSubject = read.string(key::taskSubject);
  if (const Json* suggestions = read.array(key::permissionSuggestions))
    f.permissionSuggestions = AnyCodable::listFromJson(*suggestions, read.codingPath(key::permissionSuggestions));
  f.terminalPid = read.integer(key::terminalPid);
  f.shellPid = read.integer(key::shellPid);
  f.inputTokens = read.integer(key::inputTokens);
  f.outputTokens = read.integer(key::outputTokens);
  f.cacheCreationInputTokens = read.integer(key::cacheCreationInputTokens);
  f.cacheReadInputTokens = read.integer(key::cacheReadInputTokens);
  return f;
}

}  // namespace

const std::array<std::string_view, AgentEvent::kCodingKeyCount>& AgentEvent::codingKeys() { return kCodingKeys; }

AgentEvent::AgentEvent(Fields fields, const platform::Clock& clock) : AgentEvent(std::move(fields), clock.now()) {}

AgentEvent::AgentEvent(Fields fields, platform::Date receivedAt)
    : id_(platform::Uuid::random()), fields_(std::move(fields)), receivedAt_(receivedAt) {}

AgentEvent AgentEvent::decode(std::string_view body, const platform::Clock& clock) {
  return AgentEvent(decodeFields(platform::parseJsonDocument(body)), clock);
}

AgentEvent AgentEvent::fromJson(const Json& body, const platform::Clock& clock) {
  return AgentEvent(decodeFields(body), clock);
}

OrderedJson AgentEvent::toJson() const {
  const Fields& f = fields_;
  OrderedJson json = OrderedJson::object();
  json[std::string(key::hookEventName)] = f.hookEventName;
  platform::putMember(json, key::sessionId, f.sessionId);
  platform::putMember(json, key::cwd, f.cwd);
  platform::putMember(json, key::permissionMode, f.permissionMode);
  platform::putMember(json, key::transcriptPath, f.transcriptPath);
  platform::putMember(json, key::toolName, f.toolName);
  platform::putMember(json, key::toolInput, f.toolInput);
  platform::putMember(json, key::toolResponse, f.toolResponse);
  platform::putMember(json, key::toolUseId, f.toolUseId);
  platform::putMember(json, key::message, f.message);
  platform::putMember(json, key::title, f.title);
  platform::putMember(json, key::notificationType, f.notificationType);
  platform::putMember(json, key::source, f.source);
  platform::putMember(json, key::reason, f.reason);
  platform::putMember(json, key::status, f.status);
  platform::putMember(json, key::model, f.model);
  platform::putMember(json, key::stopHookActive, f.stopHookActive);
  platform::putMember(json, key::lastAssistantMessage, f.lastAssistantMessage);
  platform::putMember(json, key::inputTokens, f.inputTokens);
  platform::putMember(json, key::outputTokens, f.outputTokens);
  platform::putMember(json, key::cacheCreationInputTokens, f.cacheCreationInputTokens);
  platform::putMember(json, key::cacheReadInputTokens, f.cacheReadInputTokens);
  platform::putMember(json, key::agentId, f.agentId);
  platform::putMember(json, key::agentType, f.agentType);
  platform::putMember(json, key::taskId, f.taskId);
  platform::putMember(json, key::taskSubject, f.taskSubject);
  if (f.permissionSuggestions)
    json[std::string(key::permissionSuggestions)] = OrderedJson(agents::toJson(*f.permissionSuggestions));
  platform::putMember(json, key::terminalPid, f.terminalPid);
  platform::putMember(json, key::shellPid, f.shellPid);
  json[std::string(key::receivedAt)] = platform::secondsSince2001(receivedAt_);
  return json;
}

std::string AgentEvent::encoded() const { return platform::compactText(toJson()); }

AgentEvent::AssistantClientKind AgentEvent::assistantClientKind() const {
  using Kind = AssistantClientKind;
  if (!fields_.source) return looksLikeCursorHookName(fields_.hookEventName) ? Kind::cursor : Kind::claude;
  const std::string source = platform::lowercasedForMatching(*fields_.source);
  if (isOneOf(source, {"claude-code", "claude"})) return Kind::claude;
  if (source == "cursor" || source.starts_with("cursor-")) return Kind::cursor;
  if (isOneOf(source, {"codex-desktop", "vscode"})) return Kind::codexDesktop;
  if (isOneOf(source, {"codex-cli", "cli"}) || source.find("codex_cli") != std::string::npos) return Kind::codexCLI;
  if (source == "codex") return Kind::codex;
  if (isOneOf(source, {"kimi-code", "kimi_code", "kimi"})) return Kind::kimiCode;
  if (isOneOf(source, {"grok-build", "grok_build", "grok"})) return Kind::grokBuild;
  if (isOneOf(source, {"opencode", "open-code", "open_code"})) return Kind::openCode;
  if (isOneOf(source, {"hermes", "hermes-agent", "hermes-desktop", "nous-hermes"})) return Kind::hermes;
  return Kind::unknown;
}

std::string AgentEvent::analyticsSource() const {
  if (fields_.source) {
    const std::string_view trimmed = platform::trimWhitespaceAndNewlines(*fields_.source);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return std::string(canonicalName(assistantClientKind()));
}

bool AgentEvent::looksLikeQuestionPrompt(std::optional<std::string_view> text) {
  if (!text) return false;
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(*text);
  if (trimmed.empty()) return false;
  if (trimmed.back() == '?') return true;
  return trimmed.find("[question-issued]") != std::string_view::npos;
}

bool AgentEvent::isLikelyCodexQuestionPrompt() const {
  using Kind = AssistantClientKind;
  if (fields_.hookEventName != "Stop") return false;
  const Kind kind = assistantClientKind();
  if (kind != Kind::codexCLI && kind != Kind::codexDesktop && kind != Kind::codex) return false;
  return looksLikeQuestionPrompt(fields_.message ? fields_.message : fields_.lastAssistantMessage);
}

bool AgentEvent::looksLikeCursorHookName(std::string_view name) {
  return isOneOf(name, {"workspaceOpen", "sessionStart", "beforeSubmitPrompt", "preToolUse", "postToolUse",
                        "postToolUseFailure", "afterShellExecution", "afterMCPExecution", "afterFileEdit",
                        "afterAgentResponse", "subagentStart", "subagentStop", "preCompact", "stop", "sessionEnd"});
}

std::string_view caseName(AgentEvent::AssistantClientKind kind) {
  using Kind = AgentEvent::AssistantClientKind;
  switch (kind) {
    case Kind::claude: return "claude";
    case Kind::codexCLI: return "codexCLI";
    case Kind::codexDesktop: return "codexDesktop";
    case Kind::codex: return "codex";
    case Kind::kimiCode: return "kimiCode";
    case Kind::grokBuild: return "grokBuild";
    case Kind::openCode: return "openCode";
    case Kind::cursor: return "cursor";
    case Kind::hermes: return "hermes";
    case Kind::unknown: return "unknown";
  }
  return "unknown";
}

const char* assistantDisplayName(AgentEvent::AssistantClientKind kind) {
  using Kind = AgentEvent::AssistantClientKind;
  switch (kind) {
    case Kind::claude: return "Claude Code";
    case Kind::codexCLI:
    case Kind::codexDesktop:
    case Kind::codex: return "Codex";
    case Kind::kimiCode: return "Kimi Code";
    case Kind::grokBuild: return "Grok Build";
    case Kind::openCode: return "OpenCode";
    case Kind::cursor: return "Cursor";
    case Kind::hermes: return "Hermes";
    case Kind::unknown: break;
  }
  return "Unknown Assistant";
}

}  // namespace tovix::agents

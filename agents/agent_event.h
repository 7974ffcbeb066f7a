#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::agents {

// What a coding agent reports: decoded from the JSON body that an agent's hook
// program posts, or built field by field by session monitors and connectors.
// An immutable value: every field is set at construction and only read after.
//
// `id` is a new random UUID for every construction and every decoding; it is
// never read from or written to JSON. `receivedAt` is the moment of
// construction or decoding, taken from the clock given to it (never from the
// system clock inside), and is never read from JSON either.
class AgentEvent {
 public:
  // The client that sent an event; written into text by caseName().
  enum class AssistantClientKind {
    claude,
    codexCLI,
    codexDesktop,
    codex,
    kimiCode,
    grokBuild,
    openCode,
    cursor,
    hermes,
    unknown
  };

  // Every field but `id` and `receivedAt`, for building an event:
  //   AgentEvent({.hookEventName = "Stop", .sessionId = "s1"}, clock)
  // Designated initializers follow this order, which is not the JSON order:
  // agentId to shellPid come before the four token counts.
  struct Fields {
    std::string hookEventName;
    std::optional<std::string> sessionId;
    std::optional<std::string> cwd;
    std::optional<std::string> permissionMode;
    std::optional<std::string> transcriptPath;
    std::optional<std::string> toolName;
    std::optional<AnyCodable::Map> toolInput;
    std::optional<AnyCodable::Map> toolResponse;
    std::optional<std::string> toolUseId;
    std::optional<std::string> message;
    std::optional<std::string> title;
    std::optional<std::string> notificationType;
    std::optional<std::string> source;
    std::optional<std::string> reason;
    std::optional<std::string> status;
    std::optional<std::string> model;
    std::optional<bool> stopHookActive;
    std::optional<std::string> lastAssistantMessage;
    std::optional<std::string> agentId;
    std::optional<std::string> agentType;
    std::optional<std::string> taskId;
    std::optional<std::string> taskSubject;
    std::optional<AnyCodable::List> permissionSuggestions;
    std::optional<std::int64_t> terminalPid;
    std::optional<std::int64_t> shellPid;
    std::optional<std::int64_t> inputTokens;
    std::optional<std::int64_t> outputTokens;
    std::optional<std::int64_t> cacheCreationInputTokens;
    std::optional<std::int64_t> cacheReadInputTokens;
  };

  // The JSON keys the event writes, in the order it writes them; "receivedAt"
  // is the only one in camel case. Alias keys ("conversation_id", "call_id",
  // "turn_id", ...) are only read, never written.
  static constexpr std::size_t kCodingKeyCount = 30;
  static const std::array<std::string_view, kCodingKeyCount>& codingKeys();

  AgentEvent(Fields fields, const platform::Clock& clock);
  AgentEvent(Fields fields, platform::Date receivedAt);

  // Decodes a hook body, whole or not at all. Every failure throws
  // platform::DecodingError, whose what() names the key: text that is not
  // JSON or nests deeper than platform::kMaxJsonDepth (dataCorrupted), a body
  // that is not an object, a missing, null or non-string "hook_event_name",
  // or a value of the wrong type under a key that decoding reads. Primary
  // keys come first; an alias is read only when the keys before it in its
  // row gave nothing (missing or null), so an alias shadowed by a present key
  // never fails the decoding. Unknown keys, any "tool_response" (a non-object
  // becomes {"output": value}) and any "turn_id" never fail it.
  static AgentEvent decode(std::string_view body, const platform::Clock& clock);
  // The same for a body already parsed.
  static AgentEvent fromJson(const nlohmann::json& body, const platform::Clock& clock);

  // The JSON form: "hook_event_name", then every present field under its
  // primary key in codingKeys() order (absent fields are left out, never
  // null), then "receivedAt" as seconds since 2001-01-01. Throws
  // platform::EncodingError when a value inside toolInput, toolResponse or
  // permissionSuggestions cannot be written.
  nlohmann::ordered_json toJson() const;
  // toJson() as text; bytes in strings that are not UTF-8 become U+FFFD.
  std::string encoded() const;

  const platform::Uuid& id() const { return id_; }
  platform::Date receivedAt() const { return receivedAt_; }
  const Fields& fields() const { return fields_; }

  const std::string& hookEventName() const { return fields_.hookEventName; }
  const std::optional<std::string>& sessionId() const { return fields_.sessionId; }
  const std::optional<std::string>& cwd() const { return fields_.cwd; }
  const std::optional<std::string>& permissionMode() const { return fields_.permissionMode; }
  const std::optional<std::string>& transcriptPath() const { return fields_.transcriptPath; }
  const std::optional<std::string>& toolName() const { return fields_.toolName; }
  const std::optional<AnyCodable::Map>& toolInput() const { return fields_.toolInput; }
  const std::optional<AnyCodable::Map>& toolResponse() const { return fields_.toolResponse; }
  const std::optional<std::string>& toolUseId() const { return fields_.toolUseId; }
  const std::optional<std::string>& message() const { return fields_.message; }
  const std::optional<std::string>& title() const { return fields_.title; }
  const std::optional<std::string>& notificationType() const { return fields_.notificationType; }
  const std::optional<std::string>& source() const { return fields_.source; }
  const std::optional<std::string>& reason() const { return fields_.reason; }
  const std::optional<std::string>& status() const { return fields_.status; }
  const std::optional<std::string>& model() const { return fields_.model; }
  std::optional<bool> stopHookActive() const { return fields_.stopHookActive; }
  const std::optional<std::string>& lastAssistantMessage() const { return fields_.lastAssistantMessage; }
  std::optional<std::int64_t> inputTokens() const { return fields_.inputTokens; }
  std::optional<std::int64_t> outputTokens() const { return fields_.outputTokens; }
  std::optional<std::int64_t> cacheCreationInputTokens() const { return fields_.cacheCreationInputTokens; }
  std::optional<std::int64_t> cacheReadInputTokens() const { return fields_.cacheReadInputTokens; }
  const std::optional<std::string>& agentId() const { return fields_.agentId; }
  const std::optional<std::string>& agentType() const { return fields_.agentType; }
  const std::optional<std::string>& taskId() const { return fields_.taskId; }
  const std::optional<std::string>& taskSubject() const { return fields_.taskSubject; }
  const std::optional<AnyCodable::List>& permissionSuggestions() const { return fields_.permissionSuggestions; }
  std::optional<std::int64_t> terminalPid() const { return fields_.terminalPid; }
  std::optional<std::int64_t> shellPid() const { return fields_.shellPid; }

  // Which client sent the event, from `source` (lower-cased, not trimmed) or,
  // without one, from the hook name: Cursor's own hook names give cursor,
  // every other name claude.
  AssistantClientKind assistantClientKind() const;
  // The source name for analytics: `source` trimmed when that leaves text,
  // otherwise the canonical name of the client kind ("claude-code", ...).
  std::string analyticsSource() const;

  // Whether an assistant text asks the user something: once trimmed, it ends
  // with "?" or contains "[question-issued]".
  static bool looksLikeQuestionPrompt(std::optional<std::string_view> text);
  // A Codex "Stop" whose message (or, without one, last assistant message)
  // looks like a question.
  bool isLikelyCodexQuestionPrompt() const;

 private:
  // Whether `name` is one of Cursor's own lower-camel hook names.
  static bool looksLikeCursorHookName(std::string_view name);

  platform::Uuid id_;
  Fields fields_;
  platform::Date receivedAt_;
};

// The case name of a client kind: "claude", "codexCLI", ...
std::string_view caseName(AgentEvent::AssistantClientKind kind);
// The agent's name as the user knows it: "Claude Code", "Codex" (all three
// Codex kinds), ..., "Unknown Assistant".
const char* assistantDisplayName(AgentEvent::AssistantClientKind kind);

}  // namespace tovix::agents

#include "agents/claude_transcript_mapper.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/json_text.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

using nlohmann::json;

constexpr std::string_view kInterruptMarker = "[Request interrupted by user";

std::optional<json> parseObject(std::string_view line) {
  auto value = platform::parseJson(line);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

const json* member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> transcriptString(const json& object, const char* key) {
  const auto* value = member(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool isTrue(const json& object, const char* key) {
  const auto* value = member(object, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

// A user line that is neither meta nor a side chain; its "message" object.
const json* ordinaryUserMessage(const json& line) {
  if (transcriptString(line, "type") != "user" || isTrue(line, "isMeta") || isTrue(line, "isSidechain")) return nullptr;
  const auto* message = member(line, "message");
  return message != nullptr && message->is_object() ? message : nullptr;
}

bool isArrayOfObjects(const json& value) {
  if (!value.is_array()) return false;
  for (const auto& element : value) {
    if (!element.is_object()) return false;
  }
  return true;
}

std::optional<std::string> userMessageText(const json& message) {
  const auto* content = member(message, "content");
  if (content == nullptr) return std::nullopt;
  if (content->is_string()) return content->get<std::string>();
  if (!isArrayOfObjects(*content)) return std::nullopt;
  std::optional<std::string> text;
  for (const auto& block : *content) {
    const auto blockText = transcriptString(block, "text");
    if (!blockText) continue;
    text = text ? *text + "\n" + *blockText : *blockText;
  }
  return text;
}

std::int64_t intValue(const json* value) {
  if (value == nullptr) return 0;
  if (value->is_number_integer()) {
    if (value->is_number_unsigned()) {
      const auto unsignedValue = value->get<std::uint64_t>();
      return unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 ? 0
                 : static_cast<std::int64_t>(unsignedValue);
    }
    return value->get<std::int64_t>();
  }
  if (value->is_number_float()) {
    const double number = std::trunc(value->get<double>());
    // Outside the 64-bit range there is no integer to give.
    if (!(number >= -9.2e18 && number <= 9.2e18)) return 0;
    return static_cast<std::int64_t>(number);
  }
  if (value->is_string()) return platform::parseSignedDecimal(value->get<std::string>()).value_or(0);
  return 0;
}

}  // namespace

std::optional<ClaudeTranscriptMapper::AssistantTurn> ClaudeTranscriptMapper::assistantTurn(std::string_view line) {
  const auto object = parseObject(line);
  if (!object) return std::nullopt;
  const auto* message = member(*object, "message");
  if (message == nullptr || !message->is_object() || message->empty()) return std::nullopt;
  if (transcriptString(*message, "role") != "assistant") return std::nullopt;
  const auto* usage = member(*message, "usage");
  if (usage == nullptr || !usage->is_object()) return std::nullopt;
  return AssistantTurn{
      .sessionId = transcriptString(*object, "sessionId"),
      .cwd = transcriptString(*object, "cwd"),
      .model = transcriptString(*message, "model"),
      .inputTokens = intValue(member(*usage, "input_tokens")),
      .outputTokens = intValue(member(*usage, "output_tokens")),
      .cacheReadInputTokens = intValue(member(*usage, "cache_read_input_tokens")),
      .cacheCreationInputTokens = intValue(member(*usage, "cache_creation_input_tokens")),
      .stopReason = transcriptString(*message, "stop_reason"),
  };
}

bool ClaudeTranscriptMapper::isUserPrompt(std::string_view line) {
  const auto object = parseObject(line);
  if (!object) return false;
  const auto* message = ordinaryUserMessage(*object);
  if (message == nullptr || transcriptString(*message, "role") != "user") return false;
  if (const auto text = userMessageText(*message)) {
    const auto trimmed = platform::trimWhitespaceAndNewlines(*text);
    if (trimmed.find(kInterruptMarker) != std::string_view::npos || trimmed.starts_with("<command-") ||
        trimmed.starts_with("<local-command-")) {
      return false;
    }
  }
  const auto* content = member(*message, "content");
  if (content != nullptr && content->is_string()) return true;
  if (content == nullptr || !isArrayOfObjects(*content)) return false;
  for (const auto& block : *content) {
    if (transcriptString(block, "type") == "tool_result") return false;
  }
  return true;
}

bool ClaudeTranscriptMapper::isUserInterrupt(std::string_view line) {
  const auto object = parseObject(line);
  if (!object) return false;
  const auto* message = ordinaryUserMessage(*object);
  if (message == nullptr) return false;
  const auto text = userMessageText(*message);
  return text && text->find(kInterruptMarker) != std::string::npos && text->find("for tool use") == std::string::npos;
}

bool ClaudeTranscriptMapper::isTurnDuration(std::string_view line) {
  const auto object = parseObject(line);
  return object && transcriptString(*object, "type") == "system" &&
         transcriptString(*object, "subtype") == "turn_duration";
}

std::optional<std::string> ClaudeTranscriptMapper::sessionId(std::string_view line) {
  const auto object = parseObject(line);
  if (!object) return std::nullopt;
  return transcriptString(*object, "sessionId");
}

}  // namespace tovix::agents

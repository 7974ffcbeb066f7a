#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"

namespace tovix::agents {

// One event that the Hermes plugin posts to "/v1/hermes/events". The plugin
// names the same thing in several ways, so decoding is tolerant: each field
// has a primary key, then alias keys at the top level, then members of the
// nested "payload" object, tried in that order while the field is absent.
struct HermesEventRequest {
  std::optional<std::string> event;
  std::optional<std::string> hookEventName;
  std::optional<std::string> sessionId;
  std::optional<std::string> cwd;
  std::optional<std::string> toolName;
  std::optional<AnyCodable::Map> toolInput;
  std::optional<AnyCodable::Map> toolResponse;
  std::optional<std::string> toolUseId;
  std::optional<std::string> message;
  std::optional<std::string> title;
  std::optional<std::string> notificationType;
  std::optional<std::string> reason;
  std::optional<std::string> status;
  std::optional<std::string> model;
  std::optional<std::string> agentId;
  std::optional<std::string> agentType;
  std::optional<std::string> taskId;
  std::optional<std::string> taskSubject;
  std::optional<std::int64_t> inputTokens;
  std::optional<std::int64_t> outputTokens;
  std::optional<std::int64_t> cacheCreationInputTokens;
  std::optional<std::int64_t> cacheReadInputTokens;
  // Kept whole for the fallbacks and for mapping the event.
  std::optional<AnyCodable::Map> payload;

  // Decodes an event body, whole or not at all; throws
  // platform::DecodingError when it is not JSON, not an object, or when a
  // top-level key that decoding reads holds the wrong JSON type (a string
  // field takes only a string, a map field only an object, a count only an
  // integer). Which top-level keys are read: every primary key; "tool",
  // "args" and "result" always; "name" whenever "tool" is absent; every other
  // alias only while its field is still absent. Payload members of the wrong
  // type, and a "tool_response" of any shape, never fail the body.
  static HermesEventRequest decode(std::string_view body);

  // The present fields under their primary keys only, in declaration order.
  // Throws platform::EncodingError for a map value JSON cannot hold.
  nlohmann::ordered_json toJson() const;
};

}  // namespace tovix::agents

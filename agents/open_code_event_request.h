#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"

namespace tovix::agents {

// One report of an OpenCode plugin event, posted to "/v1/opencode/events".
// Every key is optional; a missing or null key leaves its field absent.
struct OpenCodeEventRequest {
  // OpenCode's own event name: "tool.execute.before", "session.status", ...
  std::optional<std::string> event;
  std::optional<std::string> sessionId;
  std::optional<std::string> cwd;
  std::optional<std::string> status;
  std::optional<std::string> version;
  std::optional<std::string> model;
  std::optional<std::string> toolName;
  std::optional<AnyCodable::Map> toolInput;
  std::optional<AnyCodable::Map> toolResponse;
  // For question and permission events, the request id of the held
  // interaction.
  std::optional<std::string> toolUseId;
  std::optional<std::string> message;
  std::optional<std::string> reason;
  std::optional<std::int64_t> shellPid;
  std::optional<AnyCodable::Map> payload;
  std::optional<std::string> pluginVersion;

  // Decodes an event body; throws platform::DecodingError when it is not a
  // JSON object or when a key holds another JSON type than its field's (no
  // value is converted). Unknown keys are ignored.
  static OpenCodeEventRequest decode(std::string_view body);

  // The present fields under their keys, in declaration order. Throws
  // platform::EncodingError for a map value JSON cannot hold.
  nlohmann::ordered_json toJson() const;
};

}  // namespace tovix::agents

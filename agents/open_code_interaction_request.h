#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/any_codable.h"
#include "agents/open_code_question.h"

namespace tovix::agents {

// A question or permission request that OpenCode waits on, posted to
// "/v1/opencode/interactions"; the connection stays open for the answer.
struct OpenCodeInteractionRequest {
  enum class Kind { question, permission };

  Kind kind = Kind::question;
  // OpenCode's id of the waiting request; identifies the held connection.
  std::string requestId;
  std::optional<std::string> sessionId;
  std::optional<std::string> cwd;
  std::optional<std::string> version;
  // The questions of a question request.
  std::optional<std::vector<OpenCodeQuestion>> questions;
  // The permission name of a permission request.
  std::optional<std::string> permission;
  // The paths or commands the permission covers.
  std::optional<std::vector<std::string>> patterns;
  std::optional<AnyCodable::Map> metadata;
  // What OpenCode would allow for good on an "always" reply.
  std::optional<std::vector<std::string>> always;
  std::optional<std::int64_t> shellPid;

  // Decodes an interaction body; throws platform::DecodingError when it is
  // not a JSON object, "kind" is neither "question" nor "permission",
  // "request_id" is not a string, a question is malformed, or a key holds
  // another JSON type than its field's (no value is converted).
  static OpenCodeInteractionRequest decode(std::string_view body);

  // The fields under their keys in declaration order, absent ones left out.
  // Throws platform::EncodingError for a metadata value JSON cannot hold.
  nlohmann::ordered_json toJson() const;
};

// "question", "permission".
std::string_view rawValue(OpenCodeInteractionRequest::Kind kind);

}  // namespace tovix::agents

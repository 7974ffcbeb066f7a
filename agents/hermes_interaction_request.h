#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// A clarify question that the Hermes plugin posts to
// "/v1/hermes/interactions" and holds open until the user answers. Texts are
// kept as sent, untrimmed.
struct HermesInteractionRequest {
  enum class Kind { clarify };

  Kind kind = Kind::clarify;
  std::optional<std::string> requestId;
  std::optional<std::string> sessionId;
  std::optional<std::string> cwd;
  std::string question;
  // May be empty.
  std::vector<std::string> choices;

  // Decodes an interaction body; throws platform::DecodingError when it is
  // not a JSON object, when "kind" is not exactly "clarify", when "question"
  // is not a string or "choices" not an array of strings (missing or null
  // included), or when "request_id", "session_id" or "cwd" holds something
  // else than a string or null.
  static HermesInteractionRequest decode(std::string_view body);

  // "kind", then "request_id", "session_id" and "cwd" when present, then
  // "question" and "choices".
  nlohmann::ordered_json toJson() const;
};

// "clarify".
std::string_view rawValue(HermesInteractionRequest::Kind kind);

}  // namespace tovix::agents

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace tovix::agents {

// The id of a JSON-RPC request that Grok Build sent; a reply carries it back
// as the same kind of JSON value.
class GrokACPRequestID {
 public:
  explicit GrokACPRequestID(std::int64_t value) : value_(value) {}
  explicit GrokACPRequestID(std::string value) : value_(std::move(value)) {}

  // An integer number or a string; anything else is no id.
  static std::optional<GrokACPRequestID> fromJson(const nlohmann::json& value);
  nlohmann::json toJson() const;

  bool operator==(const GrokACPRequestID&) const = default;

 private:
  std::variant<std::int64_t, std::string> value_;
};

// A request of the agent that waits for the user: a permission request, a
// question or a plan approval.
struct GrokACPIncomingInteraction {
  GrokACPRequestID requestID;
  // After unwrapping the "_x.ai/" extension form.
  std::string method;
  nlohmann::json params;
};

// Reads the messages that the agent sends on its own.
class GrokACPProtocol {
 public:
  GrokACPProtocol() = delete;

  static constexpr const char* kAskUserQuestion = "x.ai/ask_user_question";
  static constexpr const char* kRequestPermission = "session/request_permission";
  static constexpr const char* kExitPlanMode = "x.ai/exit_plan_mode";

  // A request with an id, a method and params whose method is one of the
  // three above.
  static std::optional<GrokACPIncomingInteraction> interaction(const nlohmann::json& message);
  // The tool call id of a session notification saying that a request was
  // settled elsewhere.
  static std::optional<std::string> resolvedToolCallID(const nlohmann::json& message);
};

}  // namespace tovix::agents

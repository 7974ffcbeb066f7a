#include "agents/connectors/grok_acp_protocol.h"

namespace tovix::agents {

namespace {

constexpr std::string_view kExtensionPrefix = "_x.ai/";

struct MethodCall {
  std::string method;
  nlohmann::json params;
};

// The method and params of a message, with the extension form unwrapped: an
// "_x.ai/" method whose params hold a string "method" and object "params"
// stands for that inner call; any other "_x.ai/" method loses its underscore.
std::optional<MethodCall> methodCall(const nlohmann::json& message) {
  const auto method = message.find("method");
  const auto params = message.find("params");
  if (method == message.end() || !method->is_string() || params == message.end() || !params->is_object()) {
    return std::nullopt;
  }
  MethodCall call{method->get<std::string>(), *params};
  if (!call.method.starts_with(kExtensionPrefix)) return call;
  const auto innerMethod = params->find("method");
  const auto innerParams = params->find("params");
  if (innerMethod != params->end() && innerMethod->is_string() && innerParams != params->end() &&
      innerParams->is_object()) {
    return MethodCall{innerMethod->get<std::string>(), *innerParams};
  }
  call.method.erase(0, 1);
  return call;
}

}  // namespace

std::optional<GrokACPRequestID> GrokACPRequestID::fromJson(const nlohmann::json& value) {
  if (value.is_number_integer()) return GrokACPRequestID(value.get<std::int64_t>());
  if (value.is_string()) return GrokACPRequestID(value.get<std::string>());
  return std::nullopt;
}

nlohmann::json GrokACPRequestID::toJson() const {
  return std::visit([](const auto& value) { return nlohmann::json(value); }, value_);
}

std::optional<GrokACPIncomingInteraction> GrokACPProtocol::interaction(const nlohmann::json& message) {
  const auto id = message.find("id");
  if (!message.is_object() || id == message.end()) return std::nullopt;
  auto requestID = GrokACPRequestID::fromJson(*id);
  auto call = methodCall(message);
  if (!requestID || !call) return std::nullopt;
  if (call->method != kAskUserQuestion && call->method != kRequestPermission && call->method != kExitPlanMode) {
    return std::nullopt;
  }
  return GrokACPIncomingInteraction{std::move(*requestID), std::move(call->method), std::move(call->params)};
}

std::optional<std::string> GrokACPProtocol::resolvedToolCallID(const nlohmann::json& message) {
  if (!message.is_object()) return std::nullopt;
  const auto call = methodCall(message);
  if (!call || call->method != "x.ai/session_notification") return std::nullopt;
  const auto update = call->params.find("update");
  if (update == call->params.end() || !update->is_object()) return std::nullopt;
  if (update->value("sessionUpdate", nlohmann::json()) != "interaction_resolved") return std::nullopt;
  const auto toolCallID = update->find("tool_call_id");
  if (toolCallID == update->end() || !toolCallID->is_string()) return std::nullopt;
  return toolCallID->get<std::string>();
}

}  // namespace tovix::agents

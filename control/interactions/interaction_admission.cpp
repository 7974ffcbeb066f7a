#include "control/interactions/interaction_admission.h"

#include <cstdio>

namespace tovix::control {
namespace {

std::string hexBytes(const std::string& text) {
  std::string out;
  char buffer[3];
  for (const unsigned char byte : text) {
    std::snprintf(buffer, sizeof buffer, "%02x", byte);
    out += buffer;
  }
  return out;
}

// A text that tells apart any two plain values, even those JSON cannot hold
// (non-finite numbers, strings that are not UTF-8).
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      std::string out = "{";
      for (const auto& [key, member] : value.items()) out += hexBytes(key) + ":" + describe(member) + ",";
      return out + "}";
    }
    case nlohmann::json::value_t::array: {
      std::string out = "[";
      for (const auto& element : value) out += describe(element) + ",";
      return out + "]";
    }
    case nlohmann::json::value_t::string: return "s" + hexBytes(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_float: {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "f%.17g", value.get<double>());
      return buffer;
    }
    default: return value.dump();
  }
}

// Equal for equal inputs whatever the order of their keys; the empty text
// for no input at all.
std::string canonicalInputSignature(const std::optional<agents::AnyCodable::Map>& input) {
  if (!input) return {};
  try {
    return agents::toJson(*input).dump();
  } catch (...) {
    nlohmann::json plain = nlohmann::json::object();
    for (const auto& [key, value] : *input) plain[key] = value.json();
    return "description:" + describe(plain);
  }
}

}  // namespace

InteractionAdmissionDecision InteractionArbiter::resolveAdmission(
    const InteractionRequest& request, const std::optional<std::string>& cachedToolUseId,
    const std::vector<ActiveInteractionSnapshot>& activeInteractions) {
  const auto resolvedToolUseId = request.toolUseId ? request.toolUseId : cachedToolUseId;
  if (!request.sessionId) return AdmitInteraction{resolvedToolUseId};

  if (resolvedToolUseId) {
    for (const auto& active : activeInteractions) {
      if (active.request.sessionId != request.sessionId) continue;
      if (active.request.toolUseId == resolvedToolUseId || active.resolvedToolUseId == resolvedToolUseId)
        return DuplicateInteraction{};
    }
  }

  const auto signature = canonicalInputSignature(request.toolInput);
  for (const auto& active : activeInteractions) {
    const auto& other = active.request;
    if (other.sessionId == request.sessionId && other.agentId == request.agentId &&
        other.toolName == request.toolName && canonicalInputSignature(other.toolInput) == signature)
      return DuplicateInteraction{};
  }
  return AdmitInteraction{resolvedToolUseId};
}

}  // namespace tovix::control

#include "control/transport/response_transport.h"

#include "platform/text.h"

namespace tovix::control {

const char* decisionText(PermissionDecision decision) { return decision == PermissionDecision::allow ? "allow" : "deny"; }

bool ResponseTransport::sendChoice(const std::optional<std::string>& label, const std::optional<std::string>&) {
  const bool deny = label && platform::lowercasedForMatching(*label) == "deny";
  return sendDecision(deny ? PermissionDecision::deny : PermissionDecision::allow);
}

bool ResponseTransport::usesNativePromptHandoff() const {
  const auto& set = capabilities();
  return set.count(ResponseCapability::openTerminal) && !set.count(ResponseCapability::permissionResponse);
}

void ResponseTransport::releaseNativePromptIfSupported() {
  if (!usesNativePromptHandoff()) return;
  if (auto* releasing = dynamic_cast<NativePromptReleasing*>(this)) releasing->releaseToNativePrompt();
}

}  // namespace tovix::control

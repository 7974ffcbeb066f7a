#include "control/transport/response_transport.h"

#include "platform/text.h"

namespace tovix::control {

const char* decisionText(PermissionDecision decision) {
  return decision == PermissionDecision::allow ? "allow" : "deny";
}

PermissionDecision decisionForChoice(const std::optional<std::string>& label) {
  const bool deny = label && platform::lowercasedForMatching(*label) == "deny";
  return deny ? PermissionDecision::deny : PermissionDecision::allow;
}

bool ResponseTransport::sendChoice(const std::optional<std::string>& label, const std::optional<std::string>&) {
  return sendDecision(decisionForChoice(label));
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

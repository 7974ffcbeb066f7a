#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace tovix::control {

// What kind of answer a reply channel can carry back to its agent.
enum class ResponseCapability {
  permissionResponse,
  textInput,
  updatedInput,
  updatedPermissions,
  namedChoice,
  openTerminal
};
using ResponseCapabilities = std::set<ResponseCapability>;

enum class PermissionDecision { allow, deny };
const char* decisionText(PermissionDecision decision);
// What a choice by label means as a decision: deny when the label is "deny"
// in any letter case, allow for any other label or none.
PermissionDecision decisionForChoice(const std::optional<std::string>& label);

// A channel on which an agent waits for the user's decision. Holders share
// one channel object. A channel that writes back answers at most once: the
// send operations return false, write nothing and log the refusal when the
// channel already answered or can no longer carry an answer.
class ResponseTransport {
 public:
  virtual ~ResponseTransport() = default;

  virtual const ResponseCapabilities& capabilities() const = 0;
  virtual bool isAlive() const = 0;
  virtual bool sendDecision(PermissionDecision decision) = 0;
  // Allow, with a replacement for the tool's input (a JSON object).
  virtual bool sendAllowWithUpdatedInput(const nlohmann::json& input) = 0;
  // Allow, with permission rules to add (a JSON array of objects).
  virtual bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) = 0;
  // Gives up the channel without an answer.
  virtual void cancel() = 0;
  // Runs `handler` on the main loop when the agent hangs up.
  virtual void onRemoteClose(std::function<void()> handler) = 0;

  // Unless a channel carries choices itself: the decisionForChoice() of the
  // label; the text is not used.
  virtual bool sendChoice(const std::optional<std::string>& label, const std::optional<std::string>& text);
  // True when the only useful answer is the agent's own terminal.
  bool usesNativePromptHandoff() const;
  void releaseNativePromptIfSupported();
};

// A channel that can hand the decision back to the agent's own prompt.
class NativePromptReleasing {
 public:
  virtual ~NativePromptReleasing() = default;
  virtual bool releaseToNativePrompt() = 0;
};

}  // namespace tovix::control

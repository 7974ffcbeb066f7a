#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control/transport/response_transport.h"

namespace tovix::control::testing {

// A reply channel that records what was sent on it.
class FakeResponseTransport final : public ResponseTransport, public NativePromptReleasing {
 public:
  explicit FakeResponseTransport(ResponseCapabilities capabilities) : capabilities_(std::move(capabilities)) {}

  const ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override { return alive; }
  bool sendDecision(PermissionDecision decision) override { return record(decisionText(decision)); }
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override { return record("allow+input " + input.dump()); }
  bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) override {
    return record("allow+permissions " + permissions.dump());
  }
  bool releaseToNativePrompt() override { return record("native-prompt"); }
  void cancel() override {
    sent.push_back("cancel");
    alive = false;
  }
  void onRemoteClose(std::function<void()> handler) override { remoteCloseHandlers.push_back(std::move(handler)); }

  bool alive = true;
  std::vector<std::string> sent;
  std::vector<std::function<void()>> remoteCloseHandlers;

 private:
  bool record(std::string what) {
    if (!alive) return false;
    sent.push_back(std::move(what));
    alive = false;
    return true;
  }

  ResponseCapabilities capabilities_;
};

}  // namespace tovix::control::testing

#pragma once

#include <memory>

#include "control/transport/response_transport.h"
#include "platform/executor.h"
#include "platform/held_connection.h"

namespace tovix::control {

// Answers a hook permission request over the HTTP connection that the local
// server kept open for it. The reply bytes are what the hook program reads.
class HookConnectionTransport final : public ResponseTransport, public NativePromptReleasing {
 public:
  static const ResponseCapabilities& claudeCapabilities();
  static const ResponseCapabilities& codexCapabilities();

  // `main` is where the remote-close handler runs.
  HookConnectionTransport(std::shared_ptr<platform::HeldConnection> connection, ResponseCapabilities capabilities,
                          platform::Executor& main);

  const ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override { return connection_->isOpen(); }
  bool sendDecision(PermissionDecision decision) override;
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) override;
  bool releaseToNativePrompt() override;
  void cancel() override { connection_->close(); }
  void onRemoteClose(std::function<void()> handler) override;

  static std::string decisionReply(PermissionDecision decision);
  static std::string nativePromptReply();

 private:
  bool sendAllow(const char* key, const nlohmann::json& value);
  bool send(std::string bytes, const char* what);

  std::shared_ptr<platform::HeldConnection> connection_;
  ResponseCapabilities capabilities_;
  platform::Executor& main_;
};

}  // namespace tovix::control

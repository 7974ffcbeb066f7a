#pragma once

#include <functional>
#include <vector>

#include "control/transport/response_transport.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// The channel of a request that the agent only takes in its own terminal:
// whatever the user answers, it brings that terminal forward and drops the
// answer. It lives until `maxLifetime` seconds after its creation, or until
// cancelled. Main loop only.
class TerminalFallbackTransport final : public ResponseTransport {
 public:
  TerminalFallbackTransport(double maxLifetime, const platform::Clock& clock, platform::Executor& main,
                            std::function<void()> openTerminalHandler);

  platform::Date expiresAt() const { return expiresAt_; }

  const ResponseCapabilities& capabilities() const override;
  bool isAlive() const override { return !cancelled_ && clock_.now() < expiresAt_; }
  // Each answer opens the terminal again, in a later turn of the main loop.
  bool sendDecision(PermissionDecision) override { return openTerminal(); }
  bool sendAllowWithUpdatedInput(const nlohmann::json&) override { return openTerminal(); }
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override { return openTerminal(); }
  void cancel() override;
  void onRemoteClose(std::function<void()> handler) override;

 private:
  bool openTerminal();

  std::function<void()> openTerminalHandler_;
  platform::Date expiresAt_;
  const platform::Clock& clock_;
  platform::Executor& main_;
  std::vector<std::function<void()>> handlers_;
  bool cancelled_ = false;
  platform::SequenceChecker sequence_{"TerminalFallbackTransport"};
};

}  // namespace tovix::control

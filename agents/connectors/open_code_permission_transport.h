#pragma once

#include <memory>

#include "agents/connectors/open_code_remote_closable.h"

namespace tovix::agents {

// Answers a held OpenCode permission request with OpenCode's own words: an
// allow (with or without an updated input) is "once", added permission rules
// are "always", a deny or a cancel is "reject".
class OpenCodePermissionTransport final : public OpenCodeRemoteClosable {
 public:
  // `main` is where the remote-close handler runs.
  static std::shared_ptr<OpenCodePermissionTransport> create(std::shared_ptr<platform::HeldConnection> connection,
                                                             platform::Executor& main);

  bool sendDecision(control::PermissionDecision decision) override;
  bool sendAllowWithUpdatedInput(const nlohmann::json& input) override;
  bool sendAllowWithUpdatedPermissions(const nlohmann::json& permissions) override;
  void cancel() override;

 private:
  explicit OpenCodePermissionTransport(std::shared_ptr<platform::HeldConnection> connection);
};

}  // namespace tovix::agents

#pragma once

#include <optional>
#include <string>

#include "account/pending_session.h"

namespace tovix::app {

// The open question whether to replace the account signed in on this
// desktop with the one the browser signed in; identified by the new
// session's user id.
struct AccountSwitchRequest {
  std::string currentUserId;
  std::optional<std::string> currentEmail;
  account::PendingSession newSession;

  const std::string& id() const { return newSession.userId; }
  bool operator==(const AccountSwitchRequest&) const = default;
};

}  // namespace tovix::app

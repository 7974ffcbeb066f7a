#pragma once

#include <optional>
#include <string>

namespace tovix::account {

// A browser sign-in whose code was exchanged but which is not yet the active
// session: nothing of it takes effect until it is committed.
struct PendingSession {
  // The new desktop credential.
  std::string credential;
  std::string userId;
  std::string email;
  std::optional<std::string> name;
  std::string nameSource;
  bool canSetDisplayName = false;
  bool needsDisplayName = false;
  std::optional<std::string> avatarURLString;

  bool operator==(const PendingSession&) const = default;
};

}  // namespace tovix::account

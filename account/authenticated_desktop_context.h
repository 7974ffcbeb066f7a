#pragma once

#include <cstdint>
#include <string>

namespace tovix::account {

// A snapshot of the signed-in session to sign web-service requests with. It
// stops being current when the session is cleared, committed or switched,
// even when the same account signs in again.
struct AuthenticatedDesktopContext {
  std::string userId;
  std::string desktopCredential;
  std::string deviceId;
  std::uint64_t sessionGeneration = 0;

  bool operator==(const AuthenticatedDesktopContext&) const = default;
};

}  // namespace tovix::account

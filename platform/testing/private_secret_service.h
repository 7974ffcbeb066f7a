#pragma once

#include <string>

#include "platform/testing/private_session_bus.h"

namespace tovix::platform::testing {

// A Secret Service of the test's own: gnome-keyring-daemon on a private
// session bus, its login keyring unlocked with a test password. Both daemons
// end with the object.
class PrivateSecretService {
 public:
  PrivateSecretService();
  PrivateSecretService(const PrivateSecretService&) = delete;
  PrivateSecretService& operator=(const PrivateSecretService&) = delete;

  // Why the service did not start; empty when it runs.
  const std::string& failure() const { return failure_; }
  // For DBUS_SESSION_BUS_ADDRESS.
  const std::string& busAddress() const { return bus_.busAddress(); }

 private:
  // gnome-keyring-daemon quits when its bus goes away.
  PrivateSessionBus bus_;
  std::string failure_;
};

}  // namespace tovix::platform::testing

#pragma once

#include <sys/types.h>

#include <string>

#include "platform/testing/temp_folder.h"

namespace tovix::platform::testing {

// A Secret Service of the test's own: a private D-Bus session bus with
// gnome-keyring-daemon on it, its login keyring unlocked with a test password,
// and its home, configuration, data and runtime folders in a temporary
// folder. Both daemons end with the object.
class PrivateSecretService {
 public:
  PrivateSecretService();
  ~PrivateSecretService();
  PrivateSecretService(const PrivateSecretService&) = delete;
  PrivateSecretService& operator=(const PrivateSecretService&) = delete;

  // Why the service did not start; empty when it runs.
  const std::string& failure() const { return failure_; }
  // For DBUS_SESSION_BUS_ADDRESS.
  const std::string& busAddress() const { return busAddress_; }

 private:
  TempFolder folder_;
  std::string failure_;
  std::string busAddress_;
  pid_t busPid_ = -1;
};

}  // namespace tovix::platform::testing

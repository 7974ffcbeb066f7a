#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "platform/process_runner.h"
#include "platform/testing/temp_folder.h"

namespace tovix::platform::testing {

// A D-Bus session bus of the test's own, with its home, configuration, data,
// cache, runtime and temporary folders in a temporary folder. The daemon ends
// with the object.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Why the bus did not start; empty when it runs.
  const std::string& failure() const { return failure_; }
  // For DBUS_SESSION_BUS_ADDRESS.
  const std::string& busAddress() const { return busAddress_; }
  // The variables of the private folders and, once it runs, of the bus, for
  // programs that should use them.
  const std::map<std::string, std::string>& environment() const { return environment_; }

 private:
  TempFolder folder_;
  std::map<std::string, std::string> environment_;
  std::string failure_;
  std::string busAddress_;
  pid_t busPid_ = -1;
};

// Why a helper program did not do its part, for a failure() text.
std::string describeProcessFailure(const ProcessResult& result);

}  // namespace tovix::platform::testing

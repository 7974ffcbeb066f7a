#include "platform/testing/private_secret_service.h"

#include "platform/process_runner.h"

namespace tovix::platform::testing {

PrivateSecretService::PrivateSecretService() {
  if (!bus_.failure().empty()) {
    failure_ = bus_.failure();
    return;
  }
  // The daemon forks into the background once it is ready, so the run ends when it answers.
  const ProcessRunner runner;
  const auto keyring = runner.run({.arguments = {"gnome-keyring-daemon", "--unlock", "--components=secrets"},
                                   .environment = bus_.environment(),
                                   .standardInput = "test-password",
                                   .timeoutSeconds = 20});
  if (keyring.exitCode != 0) failure_ = "gnome-keyring-daemon: " + describeProcessFailure(keyring);
}

}  // namespace tovix::platform::testing

#include "platform/testing/private_secret_service.h"

#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/process_runner.h"

namespace tovix::platform::testing {

namespace {

std::string describe(const ProcessResult& result) {
  if (result.spawnError) return result.spawnError.message();
  if (result.timedOut) return "no answer in time";
  return "exit " + (result.exitCode ? std::to_string(*result.exitCode) : "by signal") + ": " +
         result.standardError.bytes;
}

}  // namespace

PrivateSecretService::PrivateSecretService() {
  std::map<std::string, std::string> environment;
  for (const auto& [variable, folder] : {std::pair{"HOME", "home"}, {"XDG_CACHE_HOME", "cache"},
                                         {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                                         {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}}) {
    const auto path = folder_ / folder;
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    environment[variable] = path.string();
  }

  // Both daemons fork into the background once they are ready, closing the
  // output they got, so each run ends when the daemon answers.
  const ProcessRunner runner;
  const auto bus = runner.run({.arguments = {"dbus-daemon", "--session", "--fork", "--print-address=1",
                                             "--print-pid=1", "--address=unix:dir=" + (folder_ / "tmp").string()},
                               .environment = environment,
                               .timeoutSeconds = 20});
  std::istringstream printed(bus.standardOutput.bytes);
  if (bus.exitCode != 0 || !std::getline(printed, busAddress_) || !(printed >> busPid_)) {
    failure_ = "dbus-daemon: " + describe(bus);
    return;
  }

  environment["DBUS_SESSION_BUS_ADDRESS"] = busAddress_;
  const auto keyring = runner.run({.arguments = {"gnome-keyring-daemon", "--unlock", "--components=secrets"},
                                   .environment = environment,
                                   .standardInput = "test-password",
                                   .timeoutSeconds = 20});
  if (keyring.exitCode != 0) failure_ = "gnome-keyring-daemon: " + describe(keyring);
}

PrivateSecretService::~PrivateSecretService() {
  // gnome-keyring-daemon quits when its bus goes away.
  if (busPid_ > 0) ::kill(busPid_, SIGTERM);
}

}  // namespace tovix::platform::testing

#include "platform/testing/private_session_bus.h"

#include <signal.h>

#include <filesystem>
#include <sstream>

namespace tovix::platform::testing {

std::string describeProcessFailure(const ProcessResult& result) {
  if (result.spawnError) return result.spawnError.message();
  if (result.timedOut) return "no answer in time";
  return "exit " + (result.exitCode ? std::to_string(*result.exitCode) : "by signal") + ": " +
         result.standardError.bytes;
}

PrivateSessionBus::PrivateSessionBus() {
  for (const auto& [variable, folder] : {std::pair{"HOME", "home"}, {"XDG_CACHE_HOME", "cache"},
                                         {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                                         {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"}}) {
    const auto path = folder_ / folder;
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    environment_[variable] = path.string();
  }

  // The daemon forks into the background once it is ready, closing the
  // output it got, so the run ends when it answers.
  const ProcessRunner runner;
  const auto bus = runner.run({.arguments = {"dbus-daemon", "--session", "--fork", "--print-address=1",
                                             "--print-pid=1", "--address=unix:dir=" + (folder_ / "tmp").string()},
                               .environment = environment_,
                               .timeoutSeconds = 20});
  std::istringstream printed(bus.standardOutput.bytes);
  if (bus.exitCode != 0 || !std::getline(printed, busAddress_) || !(printed >> busPid_)) {
    failure_ = "dbus-daemon: " + describeProcessFailure(bus);
    return;
  }
  environment_["DBUS_SESSION_BUS_ADDRESS"] = busAddress_;
}

PrivateSessionBus::~PrivateSessionBus() {
  if (busPid_ > 0) ::kill(busPid_, SIGTERM);
}

}  // namespace tovix::platform::testing

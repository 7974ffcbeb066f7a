#include "platform/audio/testing/private_pulse_server.h"

#include <map>
#include <vector>

#include "platform/process_runner.h"

namespace tovix::platform::testing {
namespace {

ProcessResult runServer(const TempFolder& folder, std::vector<std::string> arguments) {
  const auto home = folder.path().string();
  arguments.insert(arguments.begin(), "pulseaudio");
  return ProcessRunner().run({.arguments = std::move(arguments),
                              .environment = {{"HOME", home}, {"XDG_RUNTIME_DIR", home}, {"XDG_CONFIG_HOME", home}},
                              .timeoutSeconds = 20});
}

}  // namespace

PrivatePulseServer::PrivatePulseServer() {
  const auto socket = (folder_ / "native").string();
  // --daemonize returns once the server is ready; an idle server also goes
  // away on its own should the test die before stopping it.
  const auto result = runServer(folder_, {"--daemonize=yes", "-n", "--exit-idle-time=10", "--disallow-exit=no",
                                          "--load=module-null-sink",
                                          "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
  if (!result.spawnError && result.exitCode == 0) address = "unix:" + socket;
}

PrivatePulseServer::~PrivatePulseServer() {
  if (!address.empty()) runServer(folder_, {"--kill"});
}

}  // namespace tovix::platform::testing

#include "server/testing/live_server.h"

#include <atomic>

#include <gtest/gtest.h>

#include "server/testing/loopback_client.h"

namespace tovix::server::testing {

LiveServer::LiveServer(AsioConnection::Options options)
    : port(freeLoopbackPort()), listeners(io, options), f(listeners, port) {
  f.server->start();
  EXPECT_TRUE(pumpUntil([&] { return f.server->lifecycleState() == LocalServer::LifecycleState::running; }));
}

platform::ProcessResult LiveServer::runHookSender(const std::string& binary, const std::string& source,
                                                  const std::string& body) {
  platform::ProcessResult result;
  std::atomic<bool> done{false};
  std::thread runner([&] {
    result = platform::ProcessRunner().run({.arguments = {binary, "--source", source},
                                            .environment = {{"HOME", f.home.path().string()}},
                                            .standardInput = body,
                                            .timeoutSeconds = 20});
    done = true;
  });
  while (!pumpUntil([&] { return done.load(); }, 0.01)) {
  }
  runner.join();
  return result;
}

}  // namespace tovix::server::testing

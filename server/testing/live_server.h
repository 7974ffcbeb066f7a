#pragma once

#include <cstdint>
#include <string>

#include "platform/process_runner.h"
#include "server/asio_listener.h"
#include "server/io_threads.h"
#include "server/testing/loop_pump.h"
#include "server/testing/server_fixture.h"

namespace tovix::server::testing {

// The real listener and connections on 127.0.0.1 at a free port, around a
// server whose main loop the test runs.
class LiveServer {
 public:
  explicit LiveServer(AsioConnection::Options options = {});

  // Runs the main loop until `done` holds; the I/O threads post to it.
  template <class Done>
  bool pumpUntil(Done done, double seconds = 5.0) {
    return testing::pumpUntil(f.loop, done, seconds);
  }

  // Runs the hook program at `binary` as an agent does, with the fixture's
  // home, while the main loop keeps serving.
  platform::ProcessResult runHookSender(const std::string& binary, const std::string& source,
                                        const std::string& body) {
    return testing::runHookSender(f.loop, binary, f.home.path(), source, body);
  }

  std::uint16_t port;
  // The I/O threads outlive the server and its listener.
  IoThreads io{2};
  AsioListenerFactory listeners;
  ServerFixture f;
};

}  // namespace tovix::server::testing

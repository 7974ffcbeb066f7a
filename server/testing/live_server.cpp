#include "server/testing/live_server.h"

#include <gtest/gtest.h>

#include "server/testing/loopback_client.h"

namespace tovix::server::testing {

LiveServer::LiveServer(AsioConnection::Options options)
    : port(freeLoopbackPort()), listeners(io, options), f(listeners, port) {
  f.server->start();
  EXPECT_TRUE(pumpUntil([&] { return f.server->lifecycleState() == LocalServer::LifecycleState::running; }));
}

}  // namespace tovix::server::testing

#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "control/transport/response_transport.h"
#include "platform/executor.h"
#include "platform/held_connection.h"

namespace tovix::agents {

// A reply channel to a request the OpenCode plug-in holds open: it writes
// one reply on the held connection and closes it. From creation it watches
// the connection, so a plug-in that hangs up first ends the channel and the
// registered remote-close handler runs on the main loop. Safe from any
// thread; the handler registered last is the one that runs.
class OpenCodeRemoteClosable : public control::ResponseTransport,
                               public std::enable_shared_from_this<OpenCodeRemoteClosable> {
 public:
  const control::ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override;
  void onRemoteClose(std::function<void()> handler) override;

  // Ends the request from the application's side: {"status":"superseded"}.
  void closeFromSource();

 protected:
  OpenCodeRemoteClosable(std::shared_ptr<platform::HeldConnection> connection,
                         control::ResponseCapabilities capabilities);

  // Starts watching the connection; called once, by the factory of the
  // concrete channel, when a shared owner exists.
  void watch(platform::Executor& main);

  // Writes `reply` (a whole HTTP response) as the one answer and closes the
  // connection. Once the channel has ended, writes nothing, closes the
  // connection again and returns false.
  bool sendOnce(std::string reply);

 private:
  void closeFromRemote();

  const std::shared_ptr<platform::HeldConnection> connection_;
  const control::ResponseCapabilities capabilities_;
  mutable std::mutex mutex_;
  bool alive_ = true;
  std::function<void()> remoteCloseHandler_;
};

}  // namespace tovix::agents

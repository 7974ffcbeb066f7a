#include "agents/connectors/open_code_remote_closable.h"

#include <utility>

#include "agents/open_code_interaction_reply.h"

namespace tovix::agents {

OpenCodeRemoteClosable::OpenCodeRemoteClosable(std::shared_ptr<platform::HeldConnection> connection,
                                               control::ResponseCapabilities capabilities)
    : connection_(std::move(connection)), capabilities_(std::move(capabilities)) {}

bool OpenCodeRemoteClosable::isAlive() const {
  std::lock_guard lock(mutex_);
  return alive_;
}

void OpenCodeRemoteClosable::watch(platform::Executor& main) {
  connection_->watchForClose(main, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->closeFromRemote();
  });
}

void OpenCodeRemoteClosable::onRemoteClose(std::function<void()> handler) {
  {
    std::lock_guard lock(mutex_);
    if (alive_) {
      remoteCloseHandler_ = std::move(handler);
      return;
    }
  }
  handler();
}

void OpenCodeRemoteClosable::closeFromSource() { sendOnce(openCodeSupersededReply()); }

bool OpenCodeRemoteClosable::sendOnce(std::string reply) {
  bool wasAlive = false;
  // A channel that answered has nobody left to tell of a hang-up; the handler
  // is released outside the lock.
  std::function<void()> dropped;
  {
    std::lock_guard lock(mutex_);
    wasAlive = std::exchange(alive_, false);
    dropped = std::exchange(remoteCloseHandler_, nullptr);
  }
  if (!wasAlive) {
    connection_->close();
    return false;
  }
  return connection_->sendFinal(std::move(reply));
}

// Runs on the main loop; the connection also ends this way after our own
// reply, which finds the channel already ended.
void OpenCodeRemoteClosable::closeFromRemote() {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    if (!std::exchange(alive_, false)) return;
    handler = std::exchange(remoteCloseHandler_, nullptr);
  }
  if (handler) handler();
}

}  // namespace tovix::agents

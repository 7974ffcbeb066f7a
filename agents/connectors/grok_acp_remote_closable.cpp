#include "agents/connectors/grok_acp_remote_closable.h"

namespace tovix::agents {

bool GrokACPRemoteClosable::isAlive() const {
  std::lock_guard lock(mutex_);
  return alive_;
}

void GrokACPRemoteClosable::onRemoteClose(std::function<void()> handler) {
  {
    std::lock_guard lock(mutex_);
    if (alive_) {
      remoteCloseHandler_ = std::move(handler);
      return;
    }
  }
  if (handler) handler();
}

void GrokACPRemoteClosable::closeFromRemote() {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    if (!alive_) return;
    alive_ = false;
    handler = std::exchange(remoteCloseHandler_, nullptr);
  }
  if (handler) handler();
}

bool GrokACPRemoteClosable::resolve(const std::function<nlohmann::json()>& buildResult) {
  {
    std::lock_guard lock(mutex_);
    if (!alive_) return false;
    alive_ = false;
    remoteCloseHandler_ = nullptr;
  }
  bridge_->respond(requestID_, buildResult());
  return true;
}

}  // namespace tovix::agents

#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "agents/connectors/grok_acp_bridge.h"
#include "agents/connectors/grok_acp_protocol.h"
#include "control/transport/response_transport.h"

namespace tovix::agents {

// A reply channel to one request of the Grok Build agent. It answers at most
// once; the agent may also settle the request elsewhere, which ends the
// channel without an answer (closeFromRemote). Any thread.
class GrokACPRemoteClosable : public control::ResponseTransport {
 public:
  const control::ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override;
  void onRemoteClose(std::function<void()> handler) override;

  // Ends the channel without answering and tells whoever registered for it,
  // on the calling thread.
  void closeFromRemote();

 protected:
  GrokACPRemoteClosable(control::ResponseCapabilities capabilities, std::shared_ptr<GrokACPBridge> bridge,
                        GrokACPRequestID requestID)
      : capabilities_(std::move(capabilities)), bridge_(std::move(bridge)), requestID_(std::move(requestID)) {}

  // Sends the result that `buildResult` makes, unless the channel has ended.
  bool resolve(const std::function<nlohmann::json()>& buildResult);

 private:
  const control::ResponseCapabilities capabilities_;
  const std::shared_ptr<GrokACPBridge> bridge_;
  const GrokACPRequestID requestID_;
  mutable std::mutex mutex_;
  bool alive_ = true;
  std::function<void()> remoteCloseHandler_;
};

}  // namespace tovix::agents

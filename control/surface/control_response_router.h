#pragma once

#include <memory>

#include "control/interactions/control_response.h"
#include "control/interactions/interaction_resolution_channel.h"
#include "control/store/notification_store.h"

namespace tovix::control {

// Sends each response where it belongs: answers and dismissals of agents'
// requests to the resolution channel, answers and cancellations of plugin
// asks down the ask's own channel, collapse and expand to the store.
// Responses that need the store are dropped once it is gone. Main thread
// only.
class ControlResponseRouter final : public ControlResponseRouting {
 public:
  ControlResponseRouter(std::shared_ptr<ControlResponseResolving> resolver, std::weak_ptr<NotificationStore> store)
      : resolver_(std::move(resolver)), store_(std::move(store)) {}

  void route(const ControlResponse& response) override;

  ControlResponseResolving& resolver() const { return *resolver_; }
  std::shared_ptr<NotificationStore> store() const { return store_.lock(); }

 private:
  void closeAsk(NotificationStore& store, const platform::Uuid& id, ResolutionOutcome outcome);

  std::shared_ptr<ControlResponseResolving> resolver_;
  std::weak_ptr<NotificationStore> store_;
};

}  // namespace tovix::control

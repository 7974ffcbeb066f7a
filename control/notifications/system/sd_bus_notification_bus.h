#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "control/notifications/system/notification_bus.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// The desktop notification service on the session bus, through sd-bus. The
// bus is driven on a thread of its own, which the object starts and joins;
// replies and signals are posted to the main loop. A bus that cannot be
// reached, or a service that does not answer, makes every Notify reply
// nothing, after one log line.
class SdBusNotificationBus final : public NotificationBus {
 public:
  // `busAddress` is the session bus address (DBUS_SESSION_BUS_ADDRESS); empty
  // means there is no session bus. `appName` names this application to the
  // service.
  SdBusNotificationBus(platform::WorkQueue& mainLoop, std::string busAddress, std::string appName);
  ~SdBusNotificationBus() override;
  SdBusNotificationBus(const SdBusNotificationBus&) = delete;
  SdBusNotificationBus& operator=(const SdBusNotificationBus&) = delete;

  void notify(NotifyCall call, std::function<void(std::optional<std::uint32_t> id)> reply) override;
  void listen(Listener listener) override;

 private:
  struct Request {
    NotifyCall call;
    std::function<void(std::optional<std::uint32_t>)> reply;
  };
  class Connection;

  void run();
  std::deque<Request> takeRequests(bool& stopping);
  void wake();

  platform::WorkQueue& mainLoop_;
  const std::string busAddress_;
  const std::string appName_;
  // Set and called on the main loop only; the jobs the bus thread posts hold
  // it weakly, so a job that runs after this object is gone does nothing.
  const std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::mutex mutex_;
  std::deque<Request> requests_;
  bool stopping_ = false;
  int wakeFd_ = -1;
  std::thread thread_;
  platform::SequenceChecker sequence_{"SdBusNotificationBus"};
};

}  // namespace tovix::control

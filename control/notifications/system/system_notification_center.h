#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "control/notifications/system/notification_bus.h"
#include "control/notifications/system/system_notification.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// Shows notifications through the desktop notification service as the
// delegate asks, and hands the delegate the clicks on the ones it showed.
// Where no service answers, nothing is shown and nothing fails. Main thread
// only.
class SystemNotificationCenter {
 public:
  SystemNotificationCenter(NotificationBus& bus, SystemNotificationDelegate& delegate);
  ~SystemNotificationCenter();
  SystemNotificationCenter(const SystemNotificationCenter&) = delete;
  SystemNotificationCenter& operator=(const SystemNotificationCenter&) = delete;

  void post(const SystemNotification& notification);

 private:
  struct Shown;

  NotificationBus& bus_;
  std::shared_ptr<Shown> shown_;
  platform::SequenceChecker sequence_{"SystemNotificationCenter"};
};

}  // namespace tovix::control

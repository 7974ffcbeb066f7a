#include "control/notifications/system/system_notification_center.h"

namespace tovix::control {

// The ids of the notices this application has on screen; shared with the bus
// replies, which may arrive after the center is gone.
struct SystemNotificationCenter::Shown {
  explicit Shown(SystemNotificationDelegate& delegate) : delegate(delegate) {}

  SystemNotificationDelegate& delegate;
  std::set<std::uint32_t> ids;
};

SystemNotificationCenter::SystemNotificationCenter(NotificationBus& bus, SystemNotificationDelegate& delegate)
    : bus_(bus), shown_(std::make_shared<Shown>(delegate)) {
  std::weak_ptr<Shown> weak = shown_;
  bus_.listen({.actionInvoked =
                   [weak](std::uint32_t id, const std::string& actionKey) {
                     const auto shown = weak.lock();
                     if (shown && shown->ids.contains(id)) shown->delegate.didReceive({actionKey});
                   },
               .closed =
                   [weak](std::uint32_t id) {
                     if (const auto shown = weak.lock()) shown->ids.erase(id);
                   }});
}

SystemNotificationCenter::~SystemNotificationCenter() { bus_.listen({}); }

void SystemNotificationCenter::post(const SystemNotification& notification) {
  sequence_.check();
  using Options = NotificationPresentationOptions;
  const auto options = shown_->delegate.willPresent(notification);
  if (!options.contains(Options::banner)) return;
  // The desktop service has no badge; a click answers under the key "default".
  bus_.notify({.summary = notification.title,
               .body = notification.body,
               .actions = {"default", "Open"},
               .suppressSound = !options.contains(Options::sound)},
              [weak = std::weak_ptr<Shown>(shown_)](std::optional<std::uint32_t> id) {
                const auto shown = weak.lock();
                if (shown && id) shown->ids.insert(*id);
              });
}

}  // namespace tovix::control

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovix::control {

// One Notify call of the desktop notification service
// (org.freedesktop.Notifications).
struct NotifyCall {
  std::string summary;
  std::string body;
  // Pairs of action key and label; the key "default" is a click on the notice.
  std::vector<std::string> actions;
  bool suppressSound = false;

  friend bool operator==(const NotifyCall&, const NotifyCall&) = default;
};

// The connection to the desktop notification service. Replies and signals
// arrive on the main loop.
class NotificationBus {
 public:
  struct Listener {
    std::function<void(std::uint32_t id, const std::string& actionKey)> actionInvoked;
    std::function<void(std::uint32_t id)> closed;
  };

  virtual ~NotificationBus() = default;
  // `reply` gets the notification's id, or nothing when no service shows it.
  virtual void notify(NotifyCall call, std::function<void(std::optional<std::uint32_t> id)> reply) = 0;
  // Replaces the listener of the service's ActionInvoked and
  // NotificationClosed signals, which concern every client's notifications.
  virtual void listen(Listener listener) = 0;
};

}  // namespace tovix::control

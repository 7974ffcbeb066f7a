#pragma once

#include <cstdint>
#include <string>

namespace tovix::control {

// A notice for the desktop's notification service.
struct SystemNotification {
  std::string title;
  std::string body;
};

// How a notification that arrives while the application is in front is shown,
// as a set of single-bit options over its raw value.
struct NotificationPresentationOptions {
  static constexpr std::uint32_t badge = 1;
  static constexpr std::uint32_t sound = 2;
  static constexpr std::uint32_t banner = 16;

  std::uint32_t rawValue = 0;

  constexpr bool contains(std::uint32_t option) const { return (rawValue & option) == option; }
};

// The user's click on a notification, or the action chosen from it.
struct SystemNotificationResponse {
  std::string actionIdentifier;
};

// Decides how notifications are shown and what a click does.
class SystemNotificationDelegate {
 public:
  virtual ~SystemNotificationDelegate() = default;
  virtual NotificationPresentationOptions willPresent(const SystemNotification& notification) = 0;
  virtual void didReceive(const SystemNotificationResponse& response) = 0;
};

}  // namespace tovix::control

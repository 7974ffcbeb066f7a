#include "platform/notification_center.h"

#include <atomic>
#include <utility>

namespace tovix::platform {

struct NotificationCenter::Observer {
  explicit Observer(Callback callback) : callback(std::move(callback)) {}
  std::atomic<bool> active{true};
  const Callback callback;
};

NotificationCenter& NotificationCenter::shared() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, WorkQueue& queue, Callback callback) {
  std::lock_guard lock(mutex_);
  const auto id = nextId_++;
  entries_.push_back(Entry{id, std::move(name), &queue, std::make_shared<Observer>(std::move(callback))});
  return Token{id};
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& entry) {
    if (entry.id != token.id) return false;
    entry.observer->active.store(false);
    return true;
  });
}

void NotificationCenter::post(std::string name, nlohmann::json userInfo) {
  auto notification = std::make_shared<const Notification>(Notification{std::move(name), std::move(userInfo)});
  // Queues are posted to under the lock, so that removeObserver() returning
  // means no job for that observer is still on its way to a queue that the
  // caller may then destroy.
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (entry.name != notification->name) continue;
    entry.queue->post([observer = entry.observer, notification] {
      if (observer->active.load()) observer->callback(*notification);
    });
  }
}

}  // namespace tovix::platform


#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/executor.h"

namespace tovix::platform {

struct Notification {
  std::string name;
  // An object; empty when the poster gave no details.
  nlohmann::json userInfo;
};

// Broadcasts named notifications between objects of this process. Posting and
// removing observers are thread-safe; each observer's callback runs on the
// queue it chose, always on a later turn of that queue, never inside post().
class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  // Identifies one observer; a default token refers to none.
  struct Token {
    std::uint64_t id = 0;
  };

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The process's own centre.
  static NotificationCenter& shared();

  // `queue` must outlive the observer, up to the return of removeObserver().
  Token addObserver(std::string name, WorkQueue& queue, Callback callback);
  // Once this returns, no further delivery to the observer starts; a delivery
  // already queued finds the observer gone and does nothing. Removing twice
  // or a default token does nothing.
  void removeObserver(Token token);

  void post(std::string name, nlohmann::json userInfo = nlohmann::json::object());

 private:
  struct Observer;
  struct Entry {
    std::uint64_t id;
    std::string name;
    WorkQueue* queue;
    std::shared_ptr<Observer> observer;
  };

  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace tovix::platform

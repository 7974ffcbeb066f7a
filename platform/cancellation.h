#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tovix::platform {

// Thrown into a task that wakes after its cancellation.
class CancelledError : public std::runtime_error {
 public:
  CancelledError() : std::runtime_error("cancelled") {}
};

// A shared cancellation flag. Copies share the flag; cancel() is thread-safe
// and runs each registered callback once, on the cancelling thread.
class CancellationToken {
 public:
  CancellationToken() : state_(std::make_shared<State>()) {}

  void cancel() const;
  bool isCancelled() const;
  void throwIfCancelled() const {
    if (isCancelled()) throw CancelledError();
  }

  // Runs `callback` on cancellation, at once when already cancelled. Returns
  // an id for removeCallback().
  std::uint64_t onCancel(std::function<void()> callback) const;
  void removeCallback(std::uint64_t id) const;

 private:
  struct State {
    std::mutex mutex;
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks;
  };
  std::shared_ptr<State> state_;
};

}  // namespace tovix::platform

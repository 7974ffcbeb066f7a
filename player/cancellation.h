#pragma once

#include <functional>

namespace tovix::player {

// The right to cancel one scheduled action. Cancelling runs `action`; dropping
// the object cancels nothing.
class Cancellation final {
 public:
  explicit Cancellation(std::function<void()> action) : action(std::move(action)) {}

  void cancel() const {
    if (action) action();
  }

  const std::function<void()> action;
};

}  // namespace tovix::player

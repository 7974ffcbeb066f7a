#pragma once

#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>

#include "platform/cancellation.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::platform {

// co_await sleep(loop, seconds[, token]): resumes the task on its own loop
// once `seconds` have passed on `timers`. With a token, cancelling it wakes
// the task at once and throws CancelledError; a token already cancelled
// throws without waiting.
class sleep {
 public:
  sleep(Executor& timers, double seconds) : timers_(timers), seconds_(seconds) {}
  sleep(Executor& timers, double seconds, CancellationToken token)
      : timers_(timers), seconds_(seconds), token_(std::move(token)) {}

  bool await_ready() const { return token_ && token_->isCancelled(); }

  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    wake_ = std::make_shared<Wake>();
    // The timer holds the suspended task; should its loop drop it unfired,
    // the task goes with it. The token's callback only reaches for it.
    auto claim = std::make_shared<Claim>(Claim{SuspendedTask(handle), wake_});
    wake_->timer = timers_.postAfter(seconds_, [claim] { claim->resume(false); });
    if (token_)
      wake_->callbackId = token_->onCancel([held = std::weak_ptr<Claim>(claim)] {
        if (const auto claim = held.lock()) claim->resume(true);
      });
  }

  void await_resume() {
    if (wake_) {
      wake_->timer.cancel();
      if (token_) token_->removeCallback(wake_->callbackId);
    }
    if (token_ && (!wake_ || wake_->byCancel.load())) throw CancelledError();
  }

 private:
  struct Wake {
    std::atomic<bool> fired{false};
    std::atomic<bool> byCancel{false};
    TimerHandle timer;
    std::uint64_t callbackId = 0;
  };
  // Kept out of the frame, which holds only the wake.
  struct Claim {
    SuspendedTask task;
    std::shared_ptr<Wake> wake;
    void resume(bool byCancel) {
      if (wake->fired.exchange(true)) return;
      wake->byCancel.store(byCancel);
      std::move(task).resumeOnLoop();
    }
  };

  Executor& timers_;
  double seconds_;
  std::optional<CancellationToken> token_;
  std::shared_ptr<Wake> wake_;
};

}  // namespace tovix::platform

#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/executor.h"
#include "platform/outcome.h"
#include "platform/task.h"

namespace tovix::platform {

// co_await runInBackground(queue, fn): runs fn on `queue`, then resumes the
// task on its own loop with fn's result, or rethrows what fn threw.
template <class Fn>
class runInBackground {
 public:
  using Result = std::invoke_result_t<Fn&>;

  runInBackground(WorkQueue& queue, Fn fn) : queue_(queue), fn_(std::move(fn)) {}

  bool await_ready() const noexcept { return false; }

  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    // The job holds the suspended frame until it resumes it, so it may use
    // the awaiter, which lives in that frame, directly.
    queue_.post([this, task = std::make_shared<SuspendedTask>(handle)] {
      try {
        if constexpr (std::is_void_v<Result>) {
          fn_();
          outcome_.setValue();
        } else {
          outcome_.setValue(fn_());
        }
      } catch (...) {
        outcome_.setError(std::current_exception());
      }
      std::move(*task).resumeOnLoop();
    });
  }

  Result await_resume() { return outcome_.take(); }

 private:
  WorkQueue& queue_;
  Fn fn_;
  Outcome<Result> outcome_;
};

}  // namespace tovix::platform

#pragma once

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/executor.h"
#include "platform/outcome.h"
#include "platform/suspended_task.h"

namespace tovix::platform {

template <class T = void>
class Task;

namespace detail {

void reportDetachedFailure(std::exception_ptr error) noexcept;

// What every task's promise carries: the loop the task runs on, whom to
// resume when it ends, and the task awaiting it.
struct TaskPromiseBase {
  Executor* executor = nullptr;
  std::coroutine_handle<> continuation;
  TaskPromiseBase* awaiter = nullptr;
  std::coroutine_handle<> frame;
  bool detached = false;

  // Destroys the detached task at the top of the await chain, and with it
  // every frame down to this one. A chain topped by a task someone still
  // owns is left to that owner.
  void destroyDetachedChain() noexcept {
    auto* top = this;
    while (top->awaiter) top = top->awaiter;
    if (top->detached) top->frame.destroy();
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      auto& promise = self.promise();
      if (promise.continuation) return promise.continuation;
      if (promise.detached) {
        if (promise.outcome.failed()) reportDetachedFailure(promise.outcome.error());
        self.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  Outcome<T> outcome;
  Task<T> get_return_object();
  void unhandled_exception() noexcept { outcome.setError(std::current_exception()); }
  template <class U>
  void return_value(U&& value) {
    outcome.setValue(std::forward<U>(value));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Outcome<void> outcome;
  Task<void> get_return_object();
  void unhandled_exception() noexcept { outcome.setError(std::current_exception()); }
  void return_void() noexcept { outcome.setValue(); }
};

// Posts the resumption of a suspended coroutine to the loop it runs on.
template <class Promise>
void resumeOnLoop(std::coroutine_handle<Promise> handle) {
  SuspendedTask(handle).resumeOnLoop();
}

}  // namespace detail

// A lazily started coroutine. It runs on one loop: the loop given to spawn(),
// or the loop of the task that awaits it. Whatever it awaits resumes it on
// that loop. An exception leaving the coroutine is rethrown to its awaiter.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  template <class CallerPromise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<CallerPromise> caller) noexcept {
    awaitedBy(caller, *caller.promise().executor);
    return handle_;
  }
  T await_resume() { return handle_.promise().outcome.take(); }

  // Makes this task one that `caller` awaits, running on `loop`: when it
  // ends, `caller` goes on.
  template <class CallerPromise>
  void awaitedBy(std::coroutine_handle<CallerPromise> caller, Executor& loop) noexcept {
    auto& promise = handle_.promise();
    promise.executor = &loop;
    promise.continuation = caller;
    promise.awaiter = &caller.promise();
  }
  // Starts the task in a later turn of its loop, once awaitedBy() named them.
  void startOnLoop() { detail::resumeOnLoop(handle_); }
  // How the task ended, for an awaiter that handles failures itself.
  Outcome<T> takeOutcome() { return std::move(handle_.promise().outcome); }

  // Gives up ownership of the coroutine frame, for spawn().
  Handle release() noexcept { return std::exchange(handle_, {}); }

 private:
  friend promise_type;
  explicit Task(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  const auto handle = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  frame = handle;
  return Task<T>(handle);
}
inline Task<void> TaskPromise<void>::get_return_object() {
  const auto handle = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  frame = handle;
  return Task<void>(handle);
}

template <class T, class OnDone>
Task<void> reportOutcome(Task<T> task, OnDone onDone) {
  Outcome<T> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      outcome.setValue();
    } else {
      outcome.setValue(co_await std::move(task));
    }
  } catch (...) {
    outcome.setError(std::current_exception());
  }
  onDone(std::move(outcome));
}
}  // namespace detail

// Starts `task` on `executor` in a later turn. The frame frees itself when the
// task ends, or when what it waits on is dropped without resuming it (its
// loop or timer destroyed at quit); an exception nobody awaits is logged.
template <class T>
void spawn(Executor& executor, Task<T> task) {
  auto handle = task.release();
  handle.promise().executor = &executor;
  handle.promise().detached = true;
  detail::resumeOnLoop(handle);
}

// Starts `task` on `executor` and hands its outcome to `onDone` on that loop.
template <class T, class OnDone>
void spawn(Executor& executor, Task<T> task, OnDone onDone) {
  spawn(executor, detail::reportOutcome(std::move(task), std::move(onDone)));
}

// co_await currentExecutor() gives the loop the task runs on.
struct currentExecutor {
  Executor* executor = nullptr;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> handle) noexcept {
    executor = handle.promise().executor;
    return false;
  }
  Executor& await_resume() const noexcept { return *executor; }
};

}  // namespace tovix::platform

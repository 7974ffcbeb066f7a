#pragma once

#include <coroutine>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/executor.h"
#include "platform/outcome.h"
#include "platform/task.h"

namespace tovix::platform {

// Thrown to the awaiter of a Completion whose every copy was dropped unresolved.
class BrokenCompletion : public std::runtime_error {
 public:
  BrokenCompletion() : std::runtime_error("completion abandoned without a result") {}
};

// A result that arrives later, from any thread, for one awaiting task. The
// first resolve() or fail() wins; later ones return false. When the last copy
// is dropped unresolved, the awaiter gets BrokenCompletion.
template <class T>
class Completion {
  struct State {
    std::mutex mutex;
    Outcome<T> outcome;
    SuspendedTask waiter;
    int holders = 0;
  };

 public:
  Completion() : state_(std::make_shared<State>()) { state_->holders = 1; }
  Completion(const Completion& other) : state_(other.state_) { addHolder(); }
  Completion& operator=(const Completion& other) {
    if (this != &other) {
      dropHolder();
      state_ = other.state_;
      addHolder();
    }
    return *this;
  }
  ~Completion() { dropHolder(); }

  template <class... Value>
  bool resolve(Value&&... value) {
    return finish([&](Outcome<T>& outcome) { outcome.setValue(std::forward<Value>(value)...); });
  }
  bool fail(std::exception_ptr error) {
    return finish([&](Outcome<T>& outcome) { outcome.setError(std::move(error)); });
  }
  bool isDone() const {
    std::lock_guard lock(state_->mutex);
    return state_->outcome.ready();
  }

  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Awaiter(const Awaiter& other) : state_(other.state_) {}
    Awaiter& operator=(const Awaiter&) = delete;
    // A frame destroyed while it waits is no longer the completion's to resume.
    ~Awaiter() {
      if (!waiting_) return;
      std::lock_guard lock(state_->mutex);
      state_->waiter.forget();
    }
    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
      std::lock_guard lock(state_->mutex);
      if (state_->outcome.ready()) return false;
      state_->waiter = SuspendedTask(handle);
      waiting_ = true;
      return true;
    }
    T await_resume() {
      waiting_ = false;
      return state_->outcome.take();
    }

   private:
    std::shared_ptr<State> state_;
    bool waiting_ = false;
  };
  // co_await completion.wait()
  Awaiter wait() const { return Awaiter(state_); }

 private:
  void addHolder() {
    std::lock_guard lock(state_->mutex);
    ++state_->holders;
  }
  void dropHolder() {
    if (!state_) return;
    bool abandoned = false;
    {
      std::lock_guard lock(state_->mutex);
      abandoned = --state_->holders == 0 && !state_->outcome.ready();
    }
    if (abandoned) fail(std::make_exception_ptr(BrokenCompletion()));
  }
  template <class Set>
  bool finish(Set set) {
    SuspendedTask waiter;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->outcome.ready()) return false;
      set(state_->outcome);
      waiter = std::move(state_->waiter);
    }
    if (waiter) std::move(waiter).resumeOnLoop();
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace tovix::platform

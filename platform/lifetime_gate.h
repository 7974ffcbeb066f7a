#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

namespace tovix::platform {

// Lets work on other threads use an object's members only while the object
// lives: the work enters through a pass, and closing the gate (at the latest
// when it is destroyed) waits for every pass held and refuses later ones.
class LifetimeGate {
  struct State {
    std::mutex mutex;
    std::condition_variable released;
    int held = 0;
    bool closed = false;
  };

 public:
  // While it is held, the gate's owner is not destroyed; an empty pass means
  // the owner is gone or going.
  class Pass {
   public:
    Pass() = default;
    explicit Pass(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Pass(Pass&&) = default;
    Pass& operator=(Pass&&) = delete;
    ~Pass() {
      if (!state_) return;
      std::lock_guard lock(state_->mutex);
      if (--state_->held == 0) state_->released.notify_all();
    }
    explicit operator bool() const { return state_ != nullptr; }

   private:
    std::shared_ptr<State> state_;
  };

  // What work carries to another thread to enter by.
  class Entry {
   public:
    explicit Entry(std::shared_ptr<State> state) : state_(std::move(state)) {}
    Pass enter() const {
      std::lock_guard lock(state_->mutex);
      if (state_->closed) return {};
      ++state_->held;
      return Pass(state_);
    }

   private:
    std::shared_ptr<State> state_;
  };

  LifetimeGate() = default;
  LifetimeGate(const LifetimeGate&) = delete;
  LifetimeGate& operator=(const LifetimeGate&) = delete;
  ~LifetimeGate() { close(); }

  Entry entry() const { return Entry(state_); }
  void close() {
    std::unique_lock lock(state_->mutex);
    state_->closed = true;
    state_->released.wait(lock, [this] { return state_->held == 0; });
  }

 private:
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tovix::platform

#pragma once

#include <coroutine>
#include <utility>

namespace tovix::platform {

namespace detail {
struct TaskPromiseBase;
}

// A task suspended on something outside its await chain (its loop, a timer,
// a worker), held by whatever will resume it. Dropped without resuming it,
// because its loop or timer went away first, it destroys the task's detached
// chain so that no frame is left behind.
class SuspendedTask {
 public:
  SuspendedTask() = default;
  template <class Promise>
  explicit SuspendedTask(std::coroutine_handle<Promise> handle) : handle_(handle), promise_(&handle.promise()) {}
  SuspendedTask(SuspendedTask&& other) noexcept;
  SuspendedTask& operator=(SuspendedTask&& other) noexcept;
  ~SuspendedTask() { drop(); }

  explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
  void resume() { std::exchange(handle_, {}).resume(); }
  // Lets go of a task whose frame its owner is destroying.
  void forget() noexcept { handle_ = {}; }
  // Resumes the task in a later turn of the loop it runs on.
  void resumeOnLoop() &&;

 private:
  void drop() noexcept;

  std::coroutine_handle<> handle_;
  detail::TaskPromiseBase* promise_ = nullptr;
};

}  // namespace tovix::platform

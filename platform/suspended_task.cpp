#include "platform/suspended_task.h"

#include <memory>

#include "platform/task.h"

namespace tovix::platform {

SuspendedTask::SuspendedTask(SuspendedTask&& other) noexcept
    : handle_(std::exchange(other.handle_, {})), promise_(other.promise_) {}

SuspendedTask& SuspendedTask::operator=(SuspendedTask&& other) noexcept {
  if (this != &other) {
    drop();
    handle_ = std::exchange(other.handle_, {});
    promise_ = other.promise_;
  }
  return *this;
}

void SuspendedTask::resumeOnLoop() && {
  Executor& loop = *promise_->executor;
  loop.post([task = std::make_shared<SuspendedTask>(std::move(*this))] { task->resume(); });
}

void SuspendedTask::drop() noexcept {
  if (std::exchange(handle_, {})) promise_->destroyDetachedChain();
}

}  // namespace tovix::platform

#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace tovix::platform {

using Job = std::function<void()>;

// Somewhere work can be sent. post() is thread-safe and never runs the job
// inline.
class WorkQueue {
 public:
  virtual ~WorkQueue() = default;
  virtual void post(Job job) = 0;
};

// A cancellable timer. Copies share the timer; cancelling is thread-safe and
// idempotent. A default-constructed handle refers to no timer.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}

  void cancel() const {
    if (cancelled_) cancelled_->store(true);
  }
  bool isCancelled() const { return !cancelled_ || cancelled_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

// A loop that runs jobs one at a time, in FIFO order, and runs timers on its
// own monotonic time.
class Executor : public WorkQueue {
 public:
  TimerHandle postAfter(double seconds, Job job);
  // Runs the job every `interval` seconds, the first time after one interval.
  TimerHandle repeat(double interval, Job job);
  // The loop's monotonic time in seconds.
  virtual double uptime() const = 0;

 protected:
  // Runs `job` on the loop once `seconds` have passed, unless `cancelled` is
  // set by then. Thread-safe.
  virtual void schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) = 0;

 private:
  void scheduleRepeat(double interval, std::shared_ptr<Job> job, std::shared_ptr<std::atomic<bool>> cancelled);
};

}  // namespace tovix::platform

#pragma once

#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/timer_queue.h"

namespace tovix::platform {

// A loop for tests: nothing runs until the test says so, and time moves only
// through advance().
class ManualLoop final : public Executor {
 public:
  explicit ManualLoop(Date wallStart = 1'750'000'000.0) : clock_(wallStart) {}
  // Work still queued is dropped unrun, and the tasks waiting on it with it.
  ~ManualLoop() override;

  void post(Job job) override;
  double uptime() const override { return clock_.uptime(); }
  ManualClock& clock() { return clock_; }

  // Runs posted jobs, and the jobs they post, until none is left. Returns how
  // many ran.
  std::size_t runPending();
  // Moves time forward by `seconds`: each timer runs at its due time (the
  // clock reads that time), in order, with posted work run after each.
  void advance(double seconds);
  bool hasPending() const;
  std::size_t activeTimers() const;

 protected:
  void schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) override;

 private:
  std::optional<Job> popPosted();

  ManualClock clock_;
  mutable std::mutex mutex_;
  std::deque<Job> posted_;
  TimerQueue timers_;
};

}  // namespace tovix::platform

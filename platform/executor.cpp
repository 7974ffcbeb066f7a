#include "platform/executor.h"

namespace tovix::platform {

TimerHandle Executor::postAfter(double seconds, Job job) {
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  schedule(seconds, std::move(job), cancelled);
  return TimerHandle(cancelled);
}

TimerHandle Executor::repeat(double interval, Job job) {
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  scheduleRepeat(interval, std::make_shared<Job>(std::move(job)), cancelled);
  return TimerHandle(cancelled);
}

void Executor::scheduleRepeat(double interval, std::shared_ptr<Job> job,
                              std::shared_ptr<std::atomic<bool>> cancelled) {
  schedule(
      interval,
      [this, interval, job, cancelled] {
        (*job)();
        if (!cancelled->load()) scheduleRepeat(interval, job, cancelled);
      },
      cancelled);
}

}  // namespace tovix::platform

#include "platform/drop_queued_work.h"

#include <utility>

namespace tovix::platform {

void dropQueuedWork(std::mutex& mutex, std::deque<Job>& posted, TimerQueue& timers) {
  for (;;) {
    std::deque<Job> jobs;
    TimerQueue scheduled;
    {
      std::lock_guard lock(mutex);
      if (posted.empty() && timers.empty()) return;
      jobs.swap(posted);
      std::swap(scheduled, timers);
    }
  }
}

}  // namespace tovix::platform

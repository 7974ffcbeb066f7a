#include "platform/manual_loop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/drop_queued_work.h"

namespace tovix::platform {

namespace {
// A job that keeps posting itself would otherwise spin forever.
constexpr std::size_t kRunawayLimit = 10'000'000;
}  // namespace

ManualLoop::~ManualLoop() { dropQueuedWork(mutex_, posted_, timers_); }

void ManualLoop::post(Job job) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(job));
}

void ManualLoop::schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  std::lock_guard lock(mutex_);
  timers_.add(clock_.uptime() + std::max(0.0, seconds), std::move(job), std::move(cancelled));
}

std::optional<Job> ManualLoop::popPosted() {
  std::lock_guard lock(mutex_);
  if (posted_.empty()) return std::nullopt;
  Job job = std::move(posted_.front());
  posted_.pop_front();
  return job;
}

std::size_t ManualLoop::runPending() {
  std::size_t ran = 0;
  while (auto job = popPosted()) {
    (*job)();
    if (++ran > kRunawayLimit) throw std::runtime_error("ManualLoop: posted jobs never settle");
  }
  return ran;
}

void ManualLoop::advance(double seconds) {
  runPending();
  const double target = clock_.uptime() + std::max(0.0, seconds);
  for (;;) {
    std::optional<Job> job;
    {
      std::lock_guard lock(mutex_);
      auto due = timers_.nextDue();
      if (!due || *due > target) break;
      if (*due > clock_.uptime()) clock_.advance(*due - clock_.uptime());
      job = timers_.popDue(*due);
    }
    if (job) (*job)();
    runPending();
  }
  if (target > clock_.uptime()) clock_.advance(target - clock_.uptime());
}

bool ManualLoop::hasPending() const {
  std::lock_guard lock(mutex_);
  return !posted_.empty();
}

std::size_t ManualLoop::activeTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.liveCount();
}

}  // namespace tovix::platform

#include "platform/timer_queue.h"

namespace tovix::platform {

void TimerQueue::add(double due, Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  heap_.push(Entry{due, nextSequence_++, std::move(job), std::move(cancelled)});
}

void TimerQueue::dropCancelled() {
  while (!heap_.empty() && heap_.top().cancelled->load()) heap_.pop();
}

std::optional<double> TimerQueue::nextDue() {
  dropCancelled();
  if (heap_.empty()) return std::nullopt;
  return heap_.top().due;
}

std::optional<Job> TimerQueue::popDue(double now) {
  dropCancelled();
  if (heap_.empty() || heap_.top().due > now) return std::nullopt;
  // priority_queue::top is const; the entry is moved out just before pop.
  Job job = std::move(const_cast<Entry&>(heap_.top()).job);
  auto cancelled = heap_.top().cancelled;
  heap_.pop();
  return Job([job = std::move(job), cancelled] {
    if (!cancelled->load()) job();
  });
}

std::size_t TimerQueue::liveCount() const {
  auto copy = heap_;
  std::size_t live = 0;
  while (!copy.empty()) {
    if (!copy.top().cancelled->load()) ++live;
    copy.pop();
  }
  return live;
}

}  // namespace tovix::platform

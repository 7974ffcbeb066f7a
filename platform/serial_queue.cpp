#include "platform/serial_queue.h"

#include "platform/log.h"

namespace tovix::platform {

SerialQueue::SerialQueue(std::string name, WorkQueue& pool)
    : name_(std::move(name)), pool_(pool), state_(std::make_shared<State>()) {}

SerialQueue::~SerialQueue() {
  std::deque<Job> dropped;
  std::lock_guard lock(state_->mutex);
  state_->closed = true;
  // Dropped after the lock is released: a job's captures may post here as they go.
  dropped.swap(state_->jobs);
}

void SerialQueue::post(Job job) {
  bool start = false;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->closed) return;
    state_->jobs.push_back(std::move(job));
    start = !state_->draining;
    state_->draining = true;
  }
  if (start) pool_.post([state = state_] { drain(state); });
}

void SerialQueue::drain(const std::shared_ptr<State>& state) {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(state->mutex);
      if (state->jobs.empty() || state->closed) {
        state->draining = false;
        return;
      }
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      logLine("SerialQueue", std::string("job threw: ") + error.what());
    }
  }
}

}  // namespace tovix::platform

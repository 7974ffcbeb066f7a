#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/executor.h"

namespace tovix::platform {

// Runs its jobs one at a time, in FIFO order, on a shared pool. Jobs still
// queued when the queue is destroyed are dropped.
class SerialQueue final : public WorkQueue {
 public:
  SerialQueue(std::string name, WorkQueue& pool);
  ~SerialQueue() override;

  void post(Job job) override;
  const std::string& name() const { return name_; }

 private:
  struct State {
    std::mutex mutex;
    std::deque<Job> jobs;
    bool draining = false;
    bool closed = false;
  };
  static void drain(const std::shared_ptr<State>& state);

  std::string name_;
  WorkQueue& pool_;
  std::shared_ptr<State> state_;
};

}  // namespace tovix::platform

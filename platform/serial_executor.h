#pragma once

#include <memory>
#include <string>

#include "platform/executor.h"
#include "platform/serial_queue.h"

namespace tovix::platform {

// An executor of its own for work that must run in order off the main loop,
// on a shared pool: jobs run one at a time, as on a SerialQueue, so tasks
// can run here. Timers are kept by `clock` (usually the main loop) and their
// jobs then run here.
class SerialExecutor final : public Executor {
 public:
  SerialExecutor(std::string name, WorkQueue& pool, Executor& clock);

  void post(Job job) override { queue_->post(std::move(job)); }
  double uptime() const override { return clock_.uptime(); }

 protected:
  void schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) override;

 private:
  std::shared_ptr<SerialQueue> queue_;
  Executor& clock_;
};

}  // namespace tovix::platform

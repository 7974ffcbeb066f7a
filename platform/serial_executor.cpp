#include "platform/serial_executor.h"

#include <utility>

namespace tovix::platform {

SerialExecutor::SerialExecutor(std::string name, WorkQueue& pool, Executor& clock)
    : queue_(std::make_shared<SerialQueue>(std::move(name), pool)), clock_(clock) {}

void SerialExecutor::schedule(double seconds, Job job, std::shared_ptr<std::atomic<bool>> cancelled) {
  // A timer that fires after this executor is gone runs nothing.
  clock_.postAfter(seconds, [queue = std::weak_ptr<SerialQueue>(queue_), job = std::move(job), cancelled]() mutable {
    if (cancelled->load()) return;
    if (const auto alive = queue.lock())
      alive->post([job = std::move(job), cancelled] {
        if (!cancelled->load()) job();
      });
  });
}

}  // namespace tovix::platform

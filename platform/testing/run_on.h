#pragma once

#include <future>
#include <utility>

#include "platform/executor.h"

namespace tovix::platform::testing {

// Runs `work` on the thread that runs `queue` and waits for its result. Never
// call it from that thread: it would wait for itself.
template <class Work>
auto runOn(WorkQueue& queue, Work work) {
  std::packaged_task<decltype(work())()> task(std::move(work));
  auto result = task.get_future();
  queue.post([&task] { task(); });
  return result.get();
}

}  // namespace tovix::platform::testing

#pragma once

#include <deque>
#include <mutex>

#include "platform/executor.h"
#include "platform/timer_queue.h"

namespace tovix::platform {

// Drops the jobs and timers a loop still holds as it goes away, none of them
// run. Dropping one can end a task suspended on it, whose frame may post or
// schedule again as it goes: that work is dropped in the next round, until
// none is left. `mutex` guards both queues and is not held while jobs drop.
void dropQueuedWork(std::mutex& mutex, std::deque<Job>& posted, TimerQueue& timers);

}  // namespace tovix::platform

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

#include "platform/executor.h"

namespace tovix::platform {

// Timers ordered by due time, then by the order they were added. Not
// thread-safe: the owning loop guards it.
class TimerQueue {
 public:
  void add(double due, Job job, std::shared_ptr<std::atomic<bool>> cancelled);
  // The earliest due time of a timer that is not cancelled.
  std::optional<double> nextDue();
  // Removes and returns the earliest live timer due at or before `now`.
  std::optional<Job> popDue(double now);
  std::size_t liveCount() const;
  // No timer is held, cancelled or not.
  bool empty() const { return heap_.empty(); }

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    Job job;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };
  void dropCancelled();

  std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace tovix::platform

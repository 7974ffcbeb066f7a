#pragma once

#include <functional>

#include "platform/executor.h"

namespace tovix::platform {

// One write for a burst of changes: the first request schedules the write on
// the loop a short delay later, and requests until it runs join it. flush()
// runs a scheduled write at once, for owners that must leave nothing unwritten
// (at stop, before the data changes hands). The write reads the owner's state
// when it runs, so it always writes the latest one.
//
// Loop thread only; destroying it drops a scheduled write, so owners flush first.
class CoalescedWrite {
 public:
  CoalescedWrite(Executor& loop, double delaySeconds, std::function<void()> write);
  ~CoalescedWrite();
  CoalescedWrite(const CoalescedWrite&) = delete;
  CoalescedWrite& operator=(const CoalescedWrite&) = delete;

  void request();
  void flush();
  bool scheduled() const { return scheduled_; }

 private:
  Executor& loop_;
  double delay_;
  std::function<void()> write_;
  TimerHandle timer_;
  bool scheduled_ = false;
};

}  // namespace tovix::platform

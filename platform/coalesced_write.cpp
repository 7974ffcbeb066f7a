#include "platform/coalesced_write.h"

namespace tovix::platform {

CoalescedWrite::CoalescedWrite(Executor& loop, double delaySeconds, std::function<void()> write)
    : loop_(loop), delay_(delaySeconds), write_(std::move(write)) {}

CoalescedWrite::~CoalescedWrite() { timer_.cancel(); }

void CoalescedWrite::request() {
  if (scheduled_) return;
  scheduled_ = true;
  timer_ = loop_.postAfter(delay_, [this] { flush(); });
}

void CoalescedWrite::flush() {
  if (!scheduled_) return;
  scheduled_ = false;
  timer_.cancel();
  write_();
}

}  // namespace tovix::platform

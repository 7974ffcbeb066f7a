#pragma once

#include <atomic>

namespace tovix::platform {

// Seconds since 1970-01-01 UTC, as the system's records keep dates.
using Date = double;

// Wall time and monotonic uptime. Logic receives a Clock and never reads the
// system clock itself.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
  // Seconds on a monotonic clock with an arbitrary origin.
  virtual double uptime() const = 0;
};

class SystemClock final : public Clock {
 public:
  Date now() const override;
  double uptime() const override;
  static SystemClock& shared();
};

// A clock that moves only when told to; wall time and uptime move together.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Date start = 1'750'000'000.0) : wall_(start) {}
  Date now() const override { return wall_.load(); }
  double uptime() const override { return uptime_.load(); }
  void advance(double seconds);
  void setNow(Date wall) { wall_.store(wall); }

 private:
  std::atomic<double> wall_;
  std::atomic<double> uptime_{0.0};
};

}  // namespace tovix::platform

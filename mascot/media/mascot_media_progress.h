#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace tovix::mascot {

// The finished fraction of a batch of files that weigh the same: files that
// ended count whole, files still downloading by their last known fraction.
// Safe on any thread; the callback runs outside the lock, so reports from
// different threads may reach it out of order.
class MascotMediaProgress {
 public:
  MascotMediaProgress(int total, std::function<void(double)> reportFraction);

  // Reports the current fraction.
  void report();
  // Records the fraction of a file still downloading (clamped to [0, 1]) and
  // reports; a file that already ended keeps counting whole.
  void update(int index, double fraction);
  // Counts the file whole, whatever its download came to, and reports.
  void finish(int index);

 private:
  double current() const;

  std::mutex lock_;
  const int total_;
  const std::function<void(double)> reportFraction_;
  std::set<int> finished_;
  std::map<int, double> partial_;
};

}  // namespace tovix::mascot

#include "mascot/media/mascot_media_progress.h"

#include <algorithm>
#include <utility>

namespace tovix::mascot {

MascotMediaProgress::MascotMediaProgress(int total, std::function<void(double)> reportFraction)
    : total_(total), reportFraction_(std::move(reportFraction)) {}

double MascotMediaProgress::current() const {
  double done = static_cast<double>(finished_.size());
  for (const auto& [index, fraction] : partial_) done += fraction;
  return std::min(1.0, done / total_);
}

void MascotMediaProgress::report() {
  double fraction = 0;
  {
    std::lock_guard guard(lock_);
    fraction = current();
  }
  reportFraction_(fraction);
}

void MascotMediaProgress::update(int index, double fraction) {
  double overall = 0;
  {
    std::lock_guard guard(lock_);
    if (!finished_.contains(index)) partial_[index] = std::clamp(fraction, 0.0, 1.0);
    overall = current();
  }
  reportFraction_(overall);
}

void MascotMediaProgress::finish(int index) {
  double overall = 0;
  {
    std::lock_guard guard(lock_);
    partial_.erase(index);
    finished_.insert(index);
    overall = current();
  }
  reportFraction_(overall);
}

}  // namespace tovix::mascot

#include "engine/random_draws.h"

namespace tovix::engine {

double RandomDraws::next() {
  if (!rolls_.empty()) {
    const double roll = rolls_.front();
    rolls_.pop_front();
    return roll;
  }
  std::uint64_t x = rng_;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  rng_ = x;
  const std::uint64_t output = (x * 0x2545F4914F6CDD1DULL) >> 11;
  return static_cast<double>(output) * 0x1.0p-53;
}

void RandomDraws::seed(std::uint64_t seed) {
  rng_ = seed == 0 ? 1 : seed;
  rolls_.clear();
}

void RandomDraws::use(const std::vector<double>& rolls) { rolls_.assign(rolls.begin(), rolls.end()); }

}  // namespace tovix::engine

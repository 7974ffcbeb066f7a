#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace tovix::engine {

// The engine's random draws: values the host supplied first, in order, then
// an xorshift64* generator.
class RandomDraws {
 public:
  // A double in [0, 1), or the next supplied value unchanged.
  double next();
  // Sets the generator (0 counts as 1) and drops the supplied values.
  void seed(std::uint64_t seed);
  void use(const std::vector<double>& rolls);

 private:
  std::deque<double> rolls_;
  std::uint64_t rng_ = 0x9E3779B97F4A7C15;
};

}  // namespace tovix::engine

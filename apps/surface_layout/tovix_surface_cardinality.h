#pragma once

#include <cstdint>
#include <optional>

namespace tovix::apps {

// How many participants of one multiplicity group may show at once. Two
// values are equal when the case is, and for stack the limit too.
class TovixSurfaceCardinality {
 public:
  enum class Case : std::uint8_t { one, stack, unlimited, oneDeduplicated, oneQueued };

  static constexpr TovixSurfaceCardinality one() { return TovixSurfaceCardinality(Case::one, 0); }
  static constexpr TovixSurfaceCardinality stack(std::int64_t limit) {
    return TovixSurfaceCardinality(Case::stack, limit);
  }
  static constexpr TovixSurfaceCardinality unlimited() { return TovixSurfaceCardinality(Case::unlimited, 0); }
  static constexpr TovixSurfaceCardinality oneDeduplicated() {
    return TovixSurfaceCardinality(Case::oneDeduplicated, 0);
  }
  static constexpr TovixSurfaceCardinality oneQueued() { return TovixSurfaceCardinality(Case::oneQueued, 0); }

  constexpr TovixSurfaceCardinality() = default;

  constexpr Case value() const { return value_; }
  // The limit of a stack; nothing for the other cases.
  constexpr std::optional<std::int64_t> stackLimit() const {
    return value_ == Case::stack ? std::optional<std::int64_t>(limit_) : std::nullopt;
  }

  friend constexpr bool operator==(const TovixSurfaceCardinality&, const TovixSurfaceCardinality&) = default;

 private:
  constexpr TovixSurfaceCardinality(Case value, std::int64_t limit) : value_(value), limit_(limit) {}

  Case value_ = Case::one;
  std::int64_t limit_ = 0;  // 0 unless value_ is stack, so equality can compare both fields
};

}  // namespace tovix::apps

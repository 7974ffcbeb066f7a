#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

namespace tovix::diagnostics {

// Remembers which keys were seen, so that something is reported once per key.
// It holds at most `capacity` keys: a key that finds it full empties it first,
// so after that many reports the oldest ones may be made again.
class BoundedKeySet {
 public:
  static constexpr std::size_t defaultCapacity = 2048;

  explicit BoundedKeySet(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}

  // True when `key` was not remembered before; it is remembered afterwards.
  bool insert(const std::string& key);
  std::size_t size() const { return keys_.size(); }

 private:
  std::size_t capacity_;
  std::unordered_set<std::string> keys_;
};

}  // namespace tovix::diagnostics

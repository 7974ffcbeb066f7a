#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tovix::agents {

// The keys of events seen lately, each with the time it was seen, read on
// the injected clock. A key is held until it is more than `lifetime` seconds
// old and counts as fresh while it is less than `lifetime` seconds old. Old
// keys are forgotten by prune and admit.
class DedupeWindow {
 public:
  DedupeWindow(const platform::Clock& clock, double lifetime) : clock_(clock), lifetime_(lifetime) {}

  // Whether `key` is new: not held once old keys are forgotten. A new key is
  // held from now; a repeat keeps its first time, so a stream of repeats
  // ends `lifetime` after its first.
  bool admit(const std::string& key);

  // Holds `key` from now, a repeat included.
  void record(const std::string& key);

  // Whether `key` was recorded less than `lifetime` seconds ago.
  bool isFresh(const std::string& key) const;

  // Forgets the keys more than `lifetime` seconds old.
  void prune();

  // Forgets the keys that start with `prefix`, whatever their age.
  void forgetKeysStartingWith(std::string_view prefix);

  // Forgets every key.
  void clear() { seenAt_.clear(); }

  std::size_t size() const { return seenAt_.size(); }

 private:
  const platform::Clock& clock_;
  double lifetime_;
  std::map<std::string, platform::Date, std::less<>> seenAt_;
};

}  // namespace tovix::agents

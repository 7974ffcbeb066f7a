#pragma once

#include <mutex>
#include <string>
#include <unordered_set>

namespace tovix::mascot {

// The cache keys whose files passed their check during this run. Keys are
// only ever added. Safe on any thread; the test and the insertion are
// separate steps, so two lookups of one file may both run its check.
class ValidatedVideoCacheKeys {
 public:
  bool contains(const std::string& key) const;
  void insert(std::string key);

 private:
  mutable std::mutex mutex_;
  std::unordered_set<std::string> keys_;
};

}  // namespace tovix::mascot

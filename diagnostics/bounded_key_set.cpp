#include "diagnostics/bounded_key_set.h"

namespace tovix::diagnostics {

bool BoundedKeySet::insert(const std::string& key) {
  if (keys_.size() >= capacity_) keys_.clear();
  return keys_.insert(key).second;
}

}  // namespace tovix::diagnostics

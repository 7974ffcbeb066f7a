#include "mascot/media/validated_video_cache_keys.h"

namespace tovix::mascot {

bool ValidatedVideoCacheKeys::contains(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  return keys_.contains(key);
}

void ValidatedVideoCacheKeys::insert(std::string key) {
  const std::lock_guard lock(mutex_);
  keys_.insert(std::move(key));
}

}  // namespace tovix::mascot

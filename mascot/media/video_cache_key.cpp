#include "mascot/media/video_cache_key.h"

#include <algorithm>

#include "platform/crypto.h"

namespace tovix::mascot {

std::string stableCacheKey(const MediaURL& url) {
  std::string key = platform::sha256Hex(url.host() + url.decodedPath()).substr(0, 32);
  const std::string extension = url.pathExtension();
  const bool safe =
      !extension.empty() && extension.size() <= 10 && std::all_of(extension.begin(), extension.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      });
  if (safe) key += "." + extension;
  return key;
}

}  // namespace tovix::mascot

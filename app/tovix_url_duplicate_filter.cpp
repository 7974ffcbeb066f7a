#include "app/tovix_url_duplicate_filter.h"

#include "platform/crypto.h"

namespace tovix::app {

bool TovixUrlDuplicateFilter::shouldHandle(std::string_view url) {
  sequence_.check();
  const auto now = clock_.now();
  std::erase_if(recentFingerprints_,
                [cutoff = now - kWindowSeconds](const auto& entry) { return entry.second < cutoff; });
  return recentFingerprints_.try_emplace(platform::sha256Hex(url), now).second;
}

}  // namespace tovix::app

#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "mascot/media/mascot_clip_timing.h"
#include "mascot/media/mascot_delivery_document.h"

namespace tovix::mascot {

class VideoCache;

// The real lengths of cached clips, measured once per cache file name and
// kept in memory and in a JSON file of seconds by file name. Only successful
// measurements are kept, so a clip that could not be measured is tried again.
// Safe on any thread.
class MascotClipLengths {
 public:
  explicit MascotClipLengths(std::filesystem::path store) : store_(std::move(store)) {}

  // "clip-lengths.json" beside the cache folder.
  static std::filesystem::path fileBeside(const std::filesystem::path& cacheDir);

  // The timings of the document's clips that are in `cache`: clips not yet
  // measured are measured in parallel first. Reads the file on the first
  // call; writes it whenever a call measured something. Blocking.
  MascotClipTimings timings(const MascotDeliveryDocument& document, const player::LinkTrust& trust,
                            const VideoCache& cache);

 private:
  using Lengths = std::map<std::string, double>;

  Lengths load() const;
  static std::optional<MascotClipTiming> timing(const MascotClipTimingCandidate& candidate, double measured);

  const std::filesystem::path store_;
  std::mutex mutex_;
  // Absent until the file is first read.
  std::optional<Lengths> lengths_;
};

}  // namespace tovix::mascot

#include "mascot/media/mascot_clip_lengths.h"

#include <cmath>
#include <future>
#include <set>
#include <vector>

#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/files.h"
#include "platform/json_text.h"

namespace tovix::mascot {

namespace {

constexpr std::size_t kLargestStore = 16 * 1024 * 1024;
// Lengths closer than half a millisecond are the same; a ratio within one per
// cent of 1 needs no speed change.
constexpr double kSameLength = 0.0005;
constexpr double kSameRatio = 0.01;

}  // namespace

std::filesystem::path MascotClipLengths::fileBeside(const std::filesystem::path& cacheDir) {
  return cacheDir.parent_path() / "clip-lengths.json";
}

MascotClipLengths::Lengths MascotClipLengths::load() const {
  std::error_code error;
  const auto text = platform::readFile(store_, kLargestStore, error);
  const auto object = text ? platform::parseJson(*text) : std::nullopt;
  if (!object || !object->is_object()) return {};
  Lengths lengths;
  for (const auto& [name, seconds] : object->items()) {
    if (!seconds.is_number()) return {};
    lengths[name] = seconds.get<double>();
  }
  return lengths;
}

MascotClipTimings MascotClipLengths::timings(const MascotDeliveryDocument& document, const player::LinkTrust& trust,
                                             const VideoCache& cache) {
  const auto candidates = document.clipTimingCandidates(trust);
  std::set<std::filesystem::path> unmeasured;
  {
    const std::lock_guard lock(mutex_);
    if (!lengths_) lengths_ = load();
    for (const auto& candidate : candidates) {
      auto file = cache.cachedFile(candidate.file);
      if (file && !lengths_->contains(file->filename().string())) unmeasured.insert(std::move(*file));
    }
  }

  if (!unmeasured.empty()) {
    // Measured without the lock, so overlapping calls are not held up; each
    // result is merged into the lengths as they are by then.
    std::vector<std::pair<std::string, std::future<std::optional<double>>>> measuring;
    for (const auto& file : unmeasured) {
      measuring.emplace_back(file.filename().string(),
                             std::async(std::launch::async, [file] { return VideoCache::videoDurationSeconds(file); }));
    }
    Lengths measured;
    for (auto& [name, length] : measuring) {
      if (const auto seconds = length.get()) measured[name] = *seconds;
    }
    const std::lock_guard lock(mutex_);
    for (const auto& [name, seconds] : measured) (*lengths_)[name] = seconds;
    platform::writeFileAtomically(store_, platform::compactText(nlohmann::json(*lengths_)), {.durable = false});
  }

  const std::lock_guard lock(mutex_);
  MascotClipTimings timings;
  for (const auto& candidate : candidates) {
    const auto found = lengths_->find(stableCacheKey(candidate.file));
    if (found == lengths_->end()) continue;
    if (auto timing = MascotClipLengths::timing(candidate, found->second)) timings[candidate.edgeId] = *timing;
  }
  return timings;
}

std::optional<MascotClipTiming> MascotClipLengths::timing(const MascotClipTimingCandidate& candidate,
                                                          double measured) {
  if (!std::isfinite(measured) || measured <= 0) return std::nullopt;
  const bool sameLength = std::abs(measured - candidate.listed) < kSameLength;
  if (candidate.speed || candidate.listed <= 0) {
    if (candidate.speed && sameLength) return std::nullopt;
    return MascotClipTiming{measured, std::nullopt};
  }
  const double ratio = measured / candidate.listed;
  if (std::abs(ratio - 1) >= kSameRatio) return MascotClipTiming{measured, ratio};
  if (sameLength) return std::nullopt;
  return MascotClipTiming{measured, std::nullopt};
}

}  // namespace tovix::mascot

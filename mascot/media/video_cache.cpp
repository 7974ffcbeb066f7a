#include "mascot/media/video_cache.h"

#include <sys/stat.h>

#include "diagnostics/tovix_developer_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "mascot/media/video_cache_key.h"
#include "platform/audio/sound_decoder.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/sleep.h"
#include "player/file_link.h"
#include "player/media_readers.h"
#include "player/tree_removal.h"

namespace tovix::mascot {

namespace {

// Sounds are only probed, so a low rate keeps the decoding cheap; the limit
// is the longest sound the players accept.
constexpr int kProbeRate = 8'000;
constexpr double kLongestSound = 180;

std::string_view rawValue(VideoDownloadPriority priority) {
  return priority == VideoDownloadPriority::foreground ? "foreground" : "background";
}

// The modification time of the entry itself, a symbolic link included.
std::optional<platform::Date> modificationDate(const std::filesystem::path& entry) {
  struct stat info {};
  if (::lstat(entry.c_str(), &info) != 0) return std::nullopt;
  return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

}  // namespace

VideoCache::VideoCache(std::filesystem::path cacheDir, FileCheck validateVideo, FileCheck validateImage,
                       FileCheck validateSound, RetryWait waitBeforePreloadRetry, Downloads downloads)
    : cacheDir_(std::move(cacheDir)),
      folderIsPrivate_(platform::makeUserPrivateFolder(cacheDir_)),
      validateVideo_(std::move(validateVideo)),
      validateImage_(std::move(validateImage)),
      validateSound_(std::move(validateSound)),
      waitBeforePreloadRetry_(std::move(waitBeforePreloadRetry)),
      downloads_(std::move(downloads)) {}

std::filesystem::path VideoCache::folderIn(const platform::Paths& paths) { return paths.appCacheFolder() / "videos"; }

VideoCache::RetryWait VideoCache::sleepingOn(platform::Executor& timers) {
  return [&timers](std::uint64_t nanoseconds, platform::CancellationToken cancel) -> platform::Task<void> {
    co_await platform::sleep(timers, static_cast<double>(nanoseconds) / 1e9, std::move(cancel));
  };
}

std::optional<std::filesystem::path> VideoCache::cachedFile(const MediaURL& url) const {
  auto file = cacheDir_ / stableCacheKey(url);
  std::error_code error;
  if (!folderIsPrivate_ || !std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
    return std::nullopt;
  }
  return file;
}

std::string VideoCache::resolve(const MediaURL& url) const {
  const auto local = cachedFile(url);
  return local ? player::fileLink(*local).value_or(url.text()) : url.text();
}

std::optional<std::filesystem::path> VideoCache::validatedCachedURL(const MediaURL& url) const {
  auto local = cachedFile(url);
  if (!local) return std::nullopt;
  const std::string key = local->filename().string();
  if (validatedCacheKeys_.contains(key)) return local;
  if (validateVideo_(*local)) {
    validatedCacheKeys_.insert(key);
    return local;
  }
  platform::consoleLine("VideoCache: evicting invalid cached video " + key);
  std::error_code ignored;
  std::filesystem::remove(*local, ignored);
  return std::nullopt;
}

bool VideoCache::validatePlayableVideo(const std::filesystem::path& file) {
  return videoDurationSeconds(file).has_value();
}

std::optional<double> VideoCache::videoDurationSeconds(const std::filesystem::path& file) {
  const auto measured = player::measureStackedClip(file);
  if (!measured) return std::nullopt;
  return measured->seconds;
}

bool VideoCache::validatePlayableImage(const std::filesystem::path& file) {
  return player::decodePngPicture(file) != nullptr;
}

bool VideoCache::validatePlayableSound(const std::filesystem::path& file) {
  return platform::SoundDecoder(kProbeRate, 1, kLongestSound).decode(file).has_value();
}

std::int64_t VideoCache::fileSize(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

void VideoCache::evictStaleFiles(const std::set<std::string>& keeping, double olderThan, platform::Date now) const {
  if (!folderIsPrivate_) return;
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  for (std::filesystem::directory_iterator it(cacheDir_, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  if (error) return;

  const double cutoff = now - olderThan;
  int evicted = 0;
  for (const auto& entry : entries) {
    if (keeping.contains(entry.filename().string())) continue;
    const auto date = modificationDate(entry);
    if (!date || *date >= cutoff) continue;
    player::removeTreeWithoutFollowing(entry);
    ++evicted;
  }
  if (evicted > 0) platform::consoleLine("VideoCache: evicted " + std::to_string(evicted) + " stale file(s)");
}

std::set<std::string> VideoCache::referencedCacheKeys(const std::vector<TovixAnimationVideos>& videos) {
  std::set<std::string> keys;
  for (const auto& clip : videos) {
    for (const auto* link : {&clip.hevc, &clip.webm}) {
      if (!*link) continue;
      if (const auto url = MediaURL::parse(**link)) keys.insert(stableCacheKey(*url));
    }
  }
  return keys;
}

void VideoCache::logCacheEvent(std::string_view stage, const std::string& key, const std::string& operationID,
                               VideoDownloadPriority priority, diagnostics::TovixTimelineOutcome outcome,
                               std::optional<std::string> reason, diagnostics::TovixTimelineDetails details) {
  details["stage"] = std::string(stage);
  details["cache_key"] = key;
  details["priority"] = std::string(rawValue(priority));
  const auto current = diagnostics::TovixTimelineScope::context();
  diagnostics::TovixTimelineEvent event;
  event.source = "video-cache";
  event.context = diagnostics::TovixTimelineContext{
      .traceId = current && current->traceId ? current->traceId : operationID,
      .parentEventId = current ? current->parentEventId : std::nullopt,
      .operationId = operationID,
  };
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = outcome;
  event.reason = std::move(reason);
  event.playbackId = operationID;
  event.details = std::move(details);
  diagnostics::TovixDeveloperTimeline::current().emit({"video.cache.event"}, std::move(event));
}

}  // namespace tovix::mascot

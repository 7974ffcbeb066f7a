#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/media/tests/generated_media_test.h"
#include "mascot/media/tests/scripted_video_downloads.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/log.h"
#include "platform/sleep.h"

namespace tovix::mascot::testing {

inline std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The configuration "Cat" resting in the pose "idle", with `edges`.
inline TovixAnimationConfig configWith(std::vector<TovixAnimationEdge> edges) {
  TovixAnimationConfig config;
  config.name = "Cat";
  config.initialNode = "idle";
  config.edges = std::move(edges);
  return config;
}

// A video cache in a temporary folder downloading from scripted answers on
// one manual loop, with the timeline and the console recorded. Its retry
// pauses run on the loop's clock and are recorded; they can be made to fail.
class ScriptedCacheTest : public GeneratedMediaTest {
 protected:
  ScriptedCacheTest()
      : printed_([this](platform::LogStream, const std::string& line) { printed.push_back(line); }) {}

  void put(const std::string& link, const std::filesystem::path& source) {
    std::filesystem::copy_file(source, cached(link));
  }
  std::filesystem::path cached(const std::string& link) const {
    return folder / stableCacheKey(*MediaURL::parse(link));
  }
  void answerWithClip(const std::string& link) { scripted.downloader.script(link, {{200, contents(clip())}}); }

  // The "video.cache.event" records, by detail.
  std::vector<nlohmann::json> cacheEvents() {
    recording.timeline().flush();
    std::vector<nlohmann::json> details;
    for (const auto& record : recording.records("video.cache.event")) details.push_back(record["details"]);
    return details;
  }
  std::vector<std::string> stages() {
    std::vector<std::string> names;
    for (const auto& details : cacheEvents()) names.push_back(details["stage"]);
    return names;
  }

  // Runs `task` on the loop, moving time on a second at a time, for at most
  // ten minutes of loop time; whether it ended.
  template <class T>
  std::optional<T> runLong(platform::Task<T> task) {
    std::optional<T> result;
    platform::spawn(scripted.loop, std::move(task),
                    [&result](platform::Outcome<T> outcome) { result = outcome.take(); });
    scripted.loop.runPending();
    for (int step = 0; step < 600 && !result; ++step) scripted.loop.advance(1.0);
    return result;
  }
  bool runLong(platform::Task<void> task) {
    auto asValue = [](platform::Task<void> inner) -> platform::Task<bool> {
      co_await std::move(inner);
      co_return true;
    };
    return runLong(asValue(std::move(task))).has_value();
  }

  diagnostics::testing::RecordingTimeline recording;
  platform::testing::TempFolder temp;
  std::filesystem::path folder = temp / "videos";
  ScriptedVideoDownloads scripted;
  std::vector<std::uint64_t> retryWaits;
  bool retryWaitFails = false;
  VideoCache cache{folder,
                   VideoCache::validatePlayableVideo,
                   [](const std::filesystem::path& file) { return contents(file) == "PNG"; },
                   VideoCache::validatePlayableSound,
                   [this](std::uint64_t nanoseconds, platform::CancellationToken cancel) -> platform::Task<void> {
                     retryWaits.push_back(nanoseconds);
                     if (retryWaitFails) throw platform::CancelledError();
                     co_await platform::sleep(scripted.loop, static_cast<double>(nanoseconds) / 1e9, std::move(cancel));
                   },
                   scripted.downloads()};
  std::vector<std::string> printed;

 private:
  platform::LogCapture printed_;
};

}  // namespace tovix::mascot::testing

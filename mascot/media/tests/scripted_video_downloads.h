#pragma once

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mascot/media/video_cache.h"
#include "mascot/media/video_download_coordinator.h"
#include "mascot/media/video_downloading.h"
#include "platform/completion.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"

namespace tovix::mascot::testing {

// Transfers that answer from a script per link text, counting the requests.
// A link may be held until the test releases it.
class ScriptedVideoDownloader final : public VideoDownloading {
 public:
  struct Answer {
    std::optional<int> status = 200;
    std::string body;
    // The transfer fails instead of answering.
    bool transferFails = false;
  };

  void script(const std::string& link, std::vector<Answer> answers) {
    answers_[link].insert(answers_[link].end(), answers.begin(), answers.end());
  }
  void hold(const std::string& link) { holds_.emplace(link, platform::Completion<void>()); }
  void release(const std::string& link) {
    holds_.at(link).resolve();
    holds_.erase(link);
  }

  platform::Task<VideoDownloadResponse> download(VideoDownloadRequest request, std::filesystem::path stagingURL,
                                                 VideoDownloadByteProgress progress,
                                                 platform::CancellationToken) override {
    requests.push_back(request.url);
    stagingFiles.push_back(stagingURL);
    if (const auto held = holds_.find(request.url); held != holds_.end()) {
      auto gate = held->second;
      co_await gate.wait();
    }
    auto& queue = answers_[request.url];
    const Answer answer = queue.empty() ? Answer{.status = 404} : queue.front();
    if (!queue.empty()) queue.pop_front();
    if (answer.transferFails) throw platform::HttpTransferError("connection reset");
    std::ofstream(stagingURL, std::ios::binary) << answer.body;
    const auto size = static_cast<std::int64_t>(answer.body.size());
    if (progress) progress(size, size);
    co_return VideoDownloadResponse{answer.status, stagingURL};
  }

  std::vector<std::string> requests;
  std::vector<std::filesystem::path> stagingFiles;

 private:
  std::map<std::string, std::deque<Answer>> answers_;
  std::map<std::string, platform::Completion<void>> holds_;
};

// Runs `task` on `loop`, moving time on through any pauses, until it ends.
template <class T>
std::optional<T> runToEnd(platform::ManualLoop& loop, platform::Task<T> task) {
  std::optional<T> result;
  platform::spawn(loop, std::move(task), [&result](platform::Outcome<T> outcome) { result = outcome.take(); });
  loop.runPending();
  for (int step = 0; step < 20 && !result; ++step) loop.advance(0.2);
  return result;
}

// Runs `task` on `loop` as above; whether it ended.
inline bool runToEnd(platform::ManualLoop& loop, platform::Task<void> task) {
  auto asValue = [](platform::Task<void> inner) -> platform::Task<bool> {
    co_await std::move(inner);
    co_return true;
  };
  return runToEnd(loop, asValue(std::move(task))).has_value();
}

// What a cache downloads with in tests: one manual loop for everything.
struct ScriptedVideoDownloads {
  platform::ManualLoop loop;
  ScriptedVideoDownloader downloader;
  std::shared_ptr<VideoDownloadCoordinator> coordinator = VideoDownloadCoordinator::make(loop, loop.clock());

  VideoCache::Downloads downloads(VideoDownloading* transfers = nullptr) {
    return {coordinator, transfers ? *transfers : downloader, loop, loop, loop.clock()};
  }
  // The downloads of a cache whose tests fetch nothing.
  static VideoCache::Downloads unused() {
    static ScriptedVideoDownloads none;
    return none.downloads();
  }
};

}  // namespace tovix::mascot::testing

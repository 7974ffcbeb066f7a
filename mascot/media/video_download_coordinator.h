#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mascot/media/coordinated_video_download_outcome.h"
#include "mascot/media/video_preparation_progress.h"
#include "platform/cancellation.h"
#include "platform/clock.h"
#include "platform/completion.h"
#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::mascot {

// Runs at most one download per cache key, however many callers ask for it,
// and a bounded number of downloads at once. A download of one key is a
// flight: its first caller supplies the work, later callers join it and get
// the same progress and outcome. Queued foreground flights start before
// queued background ones, oldest first; background flights hold at most
// `backgroundLimit` of the `globalLimit` slots.
//
// All state is touched on `executor`, which also runs the flights' work; the
// flights' progress may come from any thread.
class VideoDownloadCoordinator final : public std::enable_shared_from_this<VideoDownloadCoordinator> {
 public:
  // The work of a flight: it gets the priority it runs with, how long the
  // flight waited for a slot, a progress sink (any thread) and the flight's
  // cancellation. It reports failures, cancellation included, as outcomes.
  using Operation = std::function<platform::Task<CoordinatedVideoDownloadOutcome>(
      VideoDownloadPriority priority, std::int64_t queueWaitMilliseconds, VideoPreparationProgressCallback progress,
      platform::CancellationToken cancellation)>;

  // One caller's request. The callbacks run on the coordinator's executor and
  // must return quickly.
  struct Request {
    std::string key;
    VideoDownloadPriority priority = VideoDownloadPriority::foreground;
    std::string operationID;
    VideoPreparationProgressCallback progress;
    // A new flight was made for this caller.
    std::function<void()> onQueued;
    // This caller joined the flight that the caller with this operation id made.
    std::function<void(const std::string&)> operationJoined;
    // Kept with a new flight; called when a foreground joiner promotes it.
    std::function<void()> operationPromoted;
    Operation operation;
  };

  static std::shared_ptr<VideoDownloadCoordinator> make(platform::Executor& executor, const platform::Clock& clock,
                                                        int globalLimit = 3, int backgroundLimit = 2);

  // Waits for the outcome of the key's flight, making the flight when there
  // is none. Cancelling `cancellation` releases this caller with `cancelled`
  // while the flight goes on for the others. Never throws.
  platform::Task<CoordinatedVideoDownloadOutcome> run(Request request, platform::CancellationToken cancellation);

  VideoDownloadCoordinator(platform::Executor& executor, const platform::Clock& clock, int globalLimit,
                           int backgroundLimit);

 private:
  using WaiterID = std::uint64_t;

  struct Waiter {
    platform::Completion<CoordinatedVideoDownloadOutcome> continuation;
    VideoPreparationProgressCallback progress;
  };

  struct Flight {
    std::string operationID;
    VideoDownloadPriority priority;
    std::uint64_t sequence;
    double queuedAtUptime;
    // The priority it was started with; absent while queued.
    std::optional<VideoDownloadPriority> running;
    Operation operation;
    std::function<void()> onPromoted;
    std::map<WaiterID, Waiter> waiters;
    VideoPreparationProgress latestProgress = VideoPreparationProgress::queued();
    // Set when the flight starts.
    std::optional<platform::CancellationToken> task;
  };

  static platform::Task<CoordinatedVideoDownloadOutcome> awaitFlight(
      std::shared_ptr<VideoDownloadCoordinator> self, WaiterID waiterID, Request request,
      platform::CancellationToken cancellation);
  static platform::Task<void> runFlight(std::weak_ptr<VideoDownloadCoordinator> coordinator, std::string key,
                                        VideoDownloadPriority priority, std::int64_t queueWaitMilliseconds,
                                        Operation operation, platform::CancellationToken cancellation);

  void broadcast(const std::string& key, const VideoPreparationProgress& progress);
  void waitForFlight(WaiterID waiterID, Request request, platform::Completion<CoordinatedVideoDownloadOutcome> done,
                     const platform::CancellationToken& cancellation);
  void cancelWaiter(const std::string& key, WaiterID waiterID);
  void scheduleAvailableFlights();
  std::optional<std::string> nextRunnableKey() const;
  void finish(const std::string& key, VideoDownloadPriority priority, const CoordinatedVideoDownloadOutcome& result);
  // Runs `job` on the executor while the coordinator lives.
  void post(std::function<void(VideoDownloadCoordinator&)> job);

  platform::Executor& executor_;
  const platform::Clock& clock_;
  std::atomic<WaiterID> nextWaiterID_{1};

  const int globalLimit_;
  const int backgroundLimit_;
  std::map<std::string, Flight> flights_;
  std::uint64_t nextSequence_ = 0;
  int runningCount_ = 0;
  int runningBackgroundCount_ = 0;
};

}  // namespace tovix::mascot

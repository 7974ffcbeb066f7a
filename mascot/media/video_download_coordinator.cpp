#include "mascot/media/video_download_coordinator.h"

#include <algorithm>
#include <utility>

namespace tovix::mascot {

namespace {

using Outcome = CoordinatedVideoDownloadOutcome;

template <class Callback, class... Args>
void notify(const Callback& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

std::shared_ptr<VideoDownloadCoordinator> VideoDownloadCoordinator::make(platform::Executor& executor,
                                                                         const platform::Clock& clock,
                                                                         int globalLimit, int backgroundLimit) {
  return std::make_shared<VideoDownloadCoordinator>(executor, clock, globalLimit, backgroundLimit);
}

VideoDownloadCoordinator::VideoDownloadCoordinator(platform::Executor& executor, const platform::Clock& clock,
                                                   int globalLimit, int backgroundLimit)
    : executor_(executor), clock_(clock), globalLimit_(globalLimit), backgroundLimit_(backgroundLimit) {}

platform::Task<Outcome> VideoDownloadCoordinator::run(Request request, platform::CancellationToken cancellation) {
  return awaitFlight(shared_from_this(), nextWaiterID_.fetch_add(1), std::move(request), std::move(cancellation));
}

platform::Task<Outcome> VideoDownloadCoordinator::awaitFlight(std::shared_ptr<VideoDownloadCoordinator> self,
                                                             WaiterID waiterID, Request request,
                                                             platform::CancellationToken cancellation) {
  platform::Completion<Outcome> done;
  const auto callbackID = cancellation.onCancel([self, key = request.key, waiterID] {
    self->post([key, waiterID](VideoDownloadCoordinator& coordinator) { coordinator.cancelWaiter(key, waiterID); });
  });
  self->post([waiterID, request = std::move(request), done, cancellation](VideoDownloadCoordinator& coordinator) {
    coordinator.waitForFlight(waiterID, request, done, cancellation);
  });
  Outcome outcome;
  try {
    outcome = co_await done.wait();
  } catch (const platform::BrokenCompletion&) {
    // The executor dropped the job before it registered this caller.
    outcome = Outcome::cancelled();
  }
  cancellation.removeCallback(callbackID);
  co_return outcome;
}

void VideoDownloadCoordinator::post(std::function<void(VideoDownloadCoordinator&)> job) {
  executor_.post([weak = weak_from_this(), job = std::move(job)] {
    if (auto self = weak.lock()) job(*self);
  });
}

void VideoDownloadCoordinator::waitForFlight(WaiterID waiterID, Request request, platform::Completion<Outcome> done,
                                             const platform::CancellationToken& cancellation) {
  if (cancellation.isCancelled()) {
    done.resolve(Outcome::cancelled());
    return;
  }
  Waiter waiter{std::move(done), request.progress};
  if (auto found = flights_.find(request.key); found != flights_.end()) {
    auto& flight = found->second;
    flight.waiters.emplace(waiterID, std::move(waiter));
    notify(request.progress, flight.latestProgress);
    notify(request.operationJoined, flight.operationID);
    // A running background flight keeps its priority and its slot.
    if (request.priority == VideoDownloadPriority::foreground && flight.priority == VideoDownloadPriority::background &&
        !flight.running) {
      notify(flight.onPromoted);
      flight.priority = VideoDownloadPriority::foreground;
    }
    scheduleAvailableFlights();
    return;
  }
  ++nextSequence_;
  notify(request.progress, VideoPreparationProgress::queued());
  notify(request.onQueued);
  Flight flight{.operationID = request.operationID,
                .priority = request.priority,
                .sequence = nextSequence_,
                .queuedAtUptime = clock_.uptime(),
                .running = std::nullopt,
                .operation = std::move(request.operation),
                .onPromoted = std::move(request.operationPromoted),
                .waiters = {}};
  flight.waiters.emplace(waiterID, std::move(waiter));
  flights_.emplace(request.key, std::move(flight));
  scheduleAvailableFlights();
}

void VideoDownloadCoordinator::broadcast(const std::string& key, const VideoPreparationProgress& progress) {
  const auto found = flights_.find(key);
  if (found == flights_.end()) return;
  found->second.latestProgress = progress;
  for (const auto& [id, waiter] : found->second.waiters) notify(waiter.progress, progress);
}

void VideoDownloadCoordinator::cancelWaiter(const std::string& key, WaiterID waiterID) {
  const auto found = flights_.find(key);
  if (found == flights_.end()) return;
  auto& flight = found->second;
  auto waiter = flight.waiters.extract(waiterID);
  if (!waiter) return;
  waiter.mapped().continuation.resolve(Outcome::cancelled());
  if (!flight.waiters.empty()) return;
  if (!flight.running) {
    flights_.erase(found);
    scheduleAvailableFlights();
    return;
  }
  // The flight stays until its work returns; callers arriving meanwhile join it.
  flight.task->cancel();
}

std::optional<std::string> VideoDownloadCoordinator::nextRunnableKey() const {
  const auto oldestQueued = [this](VideoDownloadPriority priority) -> std::optional<std::string> {
    const Flight* oldest = nullptr;
    std::optional<std::string> key;
    for (const auto& [candidateKey, flight] : flights_) {
      if (flight.running || flight.priority != priority) continue;
      if (!oldest || flight.sequence < oldest->sequence) {
        oldest = &flight;
        key = candidateKey;
      }
    }
    return key;
  };
  if (auto key = oldestQueued(VideoDownloadPriority::foreground)) return key;
  if (runningBackgroundCount_ < backgroundLimit_) return oldestQueued(VideoDownloadPriority::background);
  return std::nullopt;
}

void VideoDownloadCoordinator::scheduleAvailableFlights() {
  while (runningCount_ < globalLimit_) {
    const auto key = nextRunnableKey();
    if (!key) return;
    auto& flight = flights_.at(*key);
    const auto waited = static_cast<std::int64_t>((clock_.uptime() - flight.queuedAtUptime) * 1000);
    ++runningCount_;
    if (flight.priority == VideoDownloadPriority::background) ++runningBackgroundCount_;
    flight.running = flight.priority;
    flight.task = platform::CancellationToken();
    platform::spawn(executor_, runFlight(weak_from_this(), *key, flight.priority, std::max<std::int64_t>(waited, 0),
                                         flight.operation, *flight.task));
  }
}

platform::Task<void> VideoDownloadCoordinator::runFlight(std::weak_ptr<VideoDownloadCoordinator> coordinator,
                                                         std::string key, VideoDownloadPriority priority,
                                                         std::int64_t queueWaitMilliseconds, Operation operation,
                                                         platform::CancellationToken cancellation) {
  // Progress may arrive on any thread; the coordinator takes it in a turn of its own.
  auto relay = [coordinator, key](const VideoPreparationProgress& progress) {
    if (auto self = coordinator.lock()) {
      self->post([key, progress](VideoDownloadCoordinator& target) { target.broadcast(key, progress); });
    }
  };
  Outcome outcome;
  try {
    outcome = co_await operation(priority, queueWaitMilliseconds, relay, cancellation);
  } catch (const platform::CancelledError&) {
    outcome = Outcome::cancelled();
  } catch (...) {
    outcome = Outcome::failed();
  }
  // Ended in a turn of its own, after the progress the work reported last.
  if (auto self = coordinator.lock()) {
    self->post([key, priority, outcome](VideoDownloadCoordinator& target) { target.finish(key, priority, outcome); });
  }
}

void VideoDownloadCoordinator::finish(const std::string& key, VideoDownloadPriority priority, const Outcome& result) {
  auto flight = flights_.extract(key);
  if (!flight) return;
  runningCount_ = std::max(runningCount_ - 1, 0);
  if (priority == VideoDownloadPriority::background) runningBackgroundCount_ = std::max(runningBackgroundCount_ - 1, 0);
  for (auto& [id, waiter] : flight.mapped().waiters) waiter.continuation.resolve(result);
  scheduleAvailableFlights();
}

}  // namespace tovix::mascot

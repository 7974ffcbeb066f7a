// The cache's download of one remote file, shared per cache key.

#include <exception>
#include <system_error>

#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/background.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sleep.h"
#include "platform/text.h"
#include "platform/uuid.h"
#include "player/link_trust.h"
#include "player/media_link.h"

namespace tovix::mascot {

namespace {

using Outcome = CoordinatedVideoDownloadOutcome;
using diagnostics::TovixTimelineDetails;
using diagnostics::TovixTimelineOutcome;

constexpr double kRetryPause = 0.2;
constexpr double kRequestTimeout = 12;
// Refusals carry short error pages; more than this is no credential error.
constexpr std::size_t kLongestRefusalBody = 64 * 1024;

std::int64_t milliseconds(double from, double to) { return static_cast<std::int64_t>((to - from) * 1000); }

bool isRetryableStatus(int status) { return status == 408 || status == 429 || (status >= 500 && status <= 599); }

bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

bool isPresent(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// ".partial-<UUID>", with the link's extension when it is a plain one.
std::filesystem::path stagingFileIn(const std::filesystem::path& folder, const MediaURL& url) {
  std::string name = ".partial-" + platform::Uuid::random().text();
  if (const auto extension = player::downloadExtension(url.text(), "")) name += "." + *extension;
  return folder / name;
}

// Removes the staging file however the attempt ends.
struct StagingRemoval {
  std::filesystem::path file;
  ~StagingRemoval() {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
};

struct ErrorDescription {
  std::string domain;
  int code = 0;
  std::string text;
};

ErrorDescription describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::system_error& failure) {
    return {failure.code().category().name(), failure.code().value(), failure.what()};
  } catch (const std::exception& failure) {
    return {"transfer", 0, failure.what()};
  } catch (...) {
    return {"unknown", 0, "unknown error"};
  }
}

TovixTimelineDetails errorDetails(const ErrorDescription& error, int attempt) {
  return {{"attempt", attempt}, {"error_domain", error.domain}, {"error_code", error.code}};
}

}  // namespace

// The work of one flight, run once for all of its waiters: at most two
// attempts, each staged, judged, checked and published.
class VideoCache::Flight {
 public:
  Flight(const VideoCache& cache, MediaURL url, std::string key, std::string operationID, FileCheck validate)
      : cache_(cache),
        url_(std::move(url)),
        key_(std::move(key)),
        finalFile_(cache.cacheDir_ / key_),
        operationID_(std::move(operationID)),
        validate_(std::move(validate)) {}

  static platform::Task<Outcome> run(std::shared_ptr<Flight> self, VideoDownloadPriority priority,
                                     std::int64_t queueWait, VideoPreparationProgressCallback relay,
                                     platform::CancellationToken cancellation) {
    self->priority_ = priority;
    self->queueWait_ = queueWait;
    self->relay_ = std::move(relay);
    self->cancellation_ = std::move(cancellation);
    self->operationStart_ = self->clock().uptime();
    for (const int attempt : {1, 2}) {
      if (attempt > 1) co_await self->pause();
      if (auto outcome = co_await self->attempt(attempt, attempt == 1)) co_return *outcome;
    }
    self->report(VideoPreparationProgress::failed());
    co_return Outcome::failed();
  }

 private:
  const platform::Clock& clock() const { return cache_.downloads_.clock; }

  void log(std::string_view stage, TovixTimelineOutcome outcome, std::optional<std::string> reason,
           TovixTimelineDetails details) const {
    logCacheEvent(stage, key_, operationID_, priority_, outcome, std::move(reason), std::move(details));
  }

  void report(const VideoPreparationProgress& progress) const {
    if (relay_) relay_(progress);
  }

  std::int64_t totalMilliseconds() const { return milliseconds(operationStart_, clock().uptime()) + queueWait_; }

  // An interrupted pause ends early; the next attempt notices the cancellation.
  platform::Task<void> pause() const {
    try {
      co_await platform::sleep(cache_.downloads_.timers, kRetryPause, cancellation_);
    } catch (const platform::CancelledError&) {
    }
  }

  // The attempt's outcome, or nothing when it asks for another attempt.
  platform::Task<std::optional<Outcome>> attempt(int number, bool retryAllowed) {
    if (cancellation_.isCancelled()) co_return Outcome::cancelled();
    const StagingRemoval staging{stagingFileIn(cache_.cacheDir_, url_)};
    log("download_started", TovixTimelineOutcome::success, std::nullopt,
        {{"attempt", number}, {"queue_wait_ms", queueWait_}});

    const double downloadStart = clock().uptime();
    VideoDownloadResponse response;
    std::exception_ptr transferError;
    try {
      auto relay = relay_;
      response = co_await cache_.downloads_.downloader.download(
          {url_.text(), kRequestTimeout}, staging.file,
          [relay](std::int64_t received, std::optional<std::int64_t> expected) {
            if (relay) relay(VideoPreparationProgress::downloading(received, expected));
          },
          cancellation_);
    } catch (...) {
      transferError = std::current_exception();
    }
    if (transferError) co_return failedTransfer(transferError, number, retryAllowed);

    const std::int64_t transferMs = milliseconds(downloadStart, clock().uptime());
    const std::int64_t received = fileSize(staging.file);
    TovixTimelineDetails receivedDetails{
        {"attempt", number}, {"received_bytes", received}, {"transfer_ms", transferMs}};
    if (response.statusCode) receivedDetails["status_code"] = *response.statusCode;
    log("download_received", TovixTimelineOutcome::success, std::nullopt, std::move(receivedDetails));

    if (response.statusCode && !isSuccessStatus(*response.statusCode)) {
      co_return refusedStatus(*response.statusCode, staging.file, number, retryAllowed);
    }

    report(VideoPreparationProgress::validating());
    log("validation_started", TovixTimelineOutcome::success, std::nullopt, {{"attempt", number}});
    const double validationStart = clock().uptime();
    const bool valid = co_await cache_.runCheck(validate_, staging.file);
    const std::int64_t validationMs = milliseconds(validationStart, clock().uptime());

    if (!valid) {
      if (retryAllowed) {
        log("retry_scheduled", TovixTimelineOutcome::success, "invalid_video",
            {{"attempt", number}, {"validation_ms", validationMs}});
        platform::consoleLine("VideoCache: retrying invalid video " + key_);
        co_return std::nullopt;
      }
      log("validation_failed", TovixTimelineOutcome::failure, "invalid_video",
          {{"attempt", number}, {"validation_ms", validationMs}});
      platform::consoleLine("VideoCache: rejected invalid video " + key_);
      report(VideoPreparationProgress::failed());
      co_return Outcome::failed();
    }

    log("validation_succeeded", TovixTimelineOutcome::success, std::nullopt,
        {{"attempt", number}, {"validation_ms", validationMs}});
    if (isPresent(finalFile_)) co_return publishedByPeer(number);
    std::error_code moveError;
    std::filesystem::rename(staging.file, finalFile_, moveError);
    if (!moveError) {
      log("published", TovixTimelineOutcome::success, std::nullopt,
          {{"attempt", number},
           {"received_bytes", received},
           {"queue_wait_ms", queueWait_},
           {"transfer_ms", transferMs},
           {"validation_ms", validationMs},
           {"total_ms", totalMilliseconds()}});
      co_return Outcome::downloaded(finalFile_);
    }
    if (isPresent(finalFile_)) co_return publishedByPeer(number);
    co_return failedTransfer(
        std::make_exception_ptr(std::filesystem::filesystem_error("publishing failed", moveError)), number,
        retryAllowed);
  }

  Outcome publishedByPeer(int number) const {
    log("published_by_peer", TovixTimelineOutcome::success, std::nullopt,
        {{"attempt", number}, {"total_ms", totalMilliseconds()}});
    return Outcome::cached(finalFile_);
  }

  std::optional<Outcome> failedTransfer(const std::exception_ptr& error, int number, bool retryAllowed) const {
    if (cancellation_.isCancelled()) return Outcome::cancelled();
    const auto description = describe(error);
    if (retryAllowed) {
      log("retry_scheduled", TovixTimelineOutcome::success, "transport_error", errorDetails(description, number));
      platform::consoleLine("VideoCache: retrying " + key_ + " after " + description.text);
      return std::nullopt;
    }
    log("download_failed", TovixTimelineOutcome::failure, "transport_error", errorDetails(description, number));
    platform::consoleLine("VideoCache: failed " + key_ + " \u2013 " + description.text);
    report(VideoPreparationProgress::failed());
    return Outcome::retryableFailure();
  }

  std::optional<Outcome> refusedStatus(int status, const std::filesystem::path& body, int number,
                                       bool retryAllowed) const {
    const TovixTimelineDetails details{{"attempt", number}, {"status_code", status}};
    std::error_code readError;
    if (isExpiredCredentialResponse(status, platform::readFile(body, kLongestRefusalBody, readError))) {
      log("download_failed", TovixTimelineOutcome::failure, "expired_credentials", details);
      report(VideoPreparationProgress::failed());
      return Outcome::expiredCredentials();
    }
    if (retryAllowed && isRetryableStatus(status)) {
      log("retry_scheduled", TovixTimelineOutcome::success, "retryable_http_status", details);
      platform::consoleLine("VideoCache: retrying " + key_ + " after HTTP " + std::to_string(status));
      return std::nullopt;
    }
    log("download_failed", TovixTimelineOutcome::failure, "http_status", details);
    platform::consoleLine("VideoCache: " + key_ + " HTTP " + std::to_string(status));
    report(VideoPreparationProgress::failed());
    return isRetryableStatus(status) ? Outcome::retryableFailure() : Outcome::failed();
  }

  const VideoCache& cache_;
  const MediaURL url_;
  const std::string key_;
  const std::filesystem::path finalFile_;
  const std::string operationID_;
  const FileCheck validate_;

  VideoDownloadPriority priority_ = VideoDownloadPriority::foreground;
  std::int64_t queueWait_ = 0;
  VideoPreparationProgressCallback relay_;
  platform::CancellationToken cancellation_;
  double operationStart_ = 0;
};

platform::Task<Outcome> VideoCache::coordinatedDownload(MediaURL url, VideoDownloadPriority priority,
                                                        std::string operationID, std::optional<FileCheck> validate,
                                                        VideoPreparationProgressCallback progress,
                                                        platform::CancellationToken cancellation) const {
  const std::string key = stableCacheKey(url);
  if (auto local = cachedFile(url)) {
    logCacheEvent("cache_hit", key, operationID, priority, TovixTimelineOutcome::success, std::nullopt,
                  {{"cache_hit", true}});
    co_return Outcome::cached(std::move(*local));
  }
  // Only outside links are fetched, and only into a folder of our own.
  if (!folderIsPrivate_ || !player::LinkTrust::delivered().admits(url.text())) {
    platform::consoleLine("VideoCache: refusing to download " + key);
    co_return Outcome::failed();
  }

  auto flight = std::make_shared<Flight>(*this, std::move(url), key, operationID,
                                         validate ? std::move(*validate) : validateVideo_);
  VideoDownloadCoordinator::Request request{
      .key = key,
      .priority = priority,
      .operationID = operationID,
      .progress = std::move(progress),
      .onQueued =
          [key, operationID, priority] {
            logCacheEvent("download_queued", key, operationID, priority, TovixTimelineOutcome::success, std::nullopt,
                          {});
          },
      .operationJoined =
          [key, operationID, priority](const std::string& flightOperationID) {
            logCacheEvent("download_joined", key, operationID, priority, TovixTimelineOutcome::success, std::nullopt,
                          {{"flight_operation_id", flightOperationID}});
          },
      .operationPromoted =
          [key, operationID] {
            logCacheEvent("download_promoted", key, operationID, VideoDownloadPriority::foreground,
                          TovixTimelineOutcome::success, std::nullopt, {{"from_priority", "background"}});
          },
      .operation =
          [flight](VideoDownloadPriority flightPriority, std::int64_t queueWait, VideoPreparationProgressCallback relay,
                   platform::CancellationToken flightCancellation) {
            return Flight::run(flight, flightPriority, queueWait, std::move(relay), std::move(flightCancellation));
          },
  };
  const Outcome outcome = co_await downloads_.coordinator->run(std::move(request), std::move(cancellation));
  if (outcome.kind == Outcome::Kind::cancelled) {
    logCacheEvent("download_cancelled", key, operationID, priority, TovixTimelineOutcome::cancelled,
                  "request_cancelled", {});
  }
  co_return outcome;
}

bool VideoCache::isExpiredCredentialResponse(int statusCode, const std::optional<std::string>& body) {
  if (statusCode == 401 || statusCode == 403) return true;
  if (statusCode != 400 || !body || !platform::isValidUtf8(*body)) return false;
  return body->find("<Code>ExpiredToken</Code>") != std::string::npos ||
         body->find(R"("code":"ExpiredToken")") != std::string::npos;
}

platform::Task<bool> VideoCache::runCheck(const FileCheck& check, std::filesystem::path file) const {
  co_return co_await platform::runInBackground(downloads_.checks, [&check, &file] {
    try {
      return check(file);
    } catch (const std::exception&) {
      return false;
    }
  });
}

}  // namespace tovix::mascot

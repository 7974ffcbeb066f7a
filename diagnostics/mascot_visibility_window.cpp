#include "diagnostics/mascot_visibility_window.h"

#include <algorithm>

#include "platform/text.h"

namespace tovix::diagnostics {

MascotVisibilityWindow::MascotVisibilityWindow(Dependencies dependencies)
    : main_(dependencies.main),
      clock_(dependencies.clock),
      isAppActive_(std::move(dependencies.isAppActive)),
      report_(std::move(dependencies.report)) {}

MascotVisibilityWindow::~MascotVisibilityWindow() {
  if (timer_) timer_->cancel();
}

void MascotVisibilityWindow::start(const std::optional<std::string>& name, const std::optional<platform::Uuid>& id,
                                   const std::optional<std::string>& listingId,
                                   const std::optional<MascotAnalyticsIdentity>& playing, const std::string& reason,
                                   platform::Date now) {
  sequence_.check();
  const std::string trimmed(name ? platform::trimWhitespaceAndNewlines(*name) : "");
  if (trimmed.empty()) {
    stop("missing_mascot", now);
    return;
  }
  const bool isPlaying = playing && playing->name == trimmed;

  std::optional<std::string> idText;
  if (id) {
    idText = id->text();
  } else if (isPlaying && playing->id) {
    idText = playing->id->text();
  }
  std::optional<std::string> listing;
  if (const auto given = listingId ? platform::trimWhitespaceAndNewlines(*listingId) : ""; !given.empty()) {
    listing = std::string(given);
  } else if (isPlaying) {
    listing = playing->listingId;
  }

  if (visible_ && visible_->name == trimmed && visible_->id == idText && visible_->listingId == listing) {
    resume(reason, now);
    return;
  }
  pause("mascot_replaced", now);
  visible_ = VisibleMascot{trimmed, idText, listing, reason};
  resume(reason, now);
}

void MascotVisibilityWindow::stop(const std::string& reason, platform::Date now) {
  sequence_.check();
  pause(reason, now);
  visible_.reset();
}

void MascotVisibilityWindow::pause(const std::string& reason, platform::Date now) {
  sequence_.check();
  flush(reason, now);
  if (timer_) timer_->cancel();
  timer_.reset();
  open_.reset();
}

void MascotVisibilityWindow::resume(const std::string& reason, platform::Date now) {
  sequence_.check();
  if (!isAppActive_() || open_ || !visible_) return;
  open_ = OpenWindow{platform::Uuid::random().text(), now, now};
  visible_->startReason = reason;
  scheduleTimer();
}

void MascotVisibilityWindow::scheduleTimer() {
  // A window closed or replaced before this runs gets no timer.
  main_.post([weak = std::weak_ptr(self_), sessionId = open_->sessionId] {
    const auto self = weak.lock();
    if (!self) return;
    auto& window = **self;
    if (window.timer_ || !window.open_ || window.open_->sessionId != sessionId) return;
    window.timer_ = window.main_.repeat(flushInterval, [weak] {
      if (const auto self = weak.lock()) (*self)->flush("interval", (*self)->clock_.now());
    });
  });
}

void MascotVisibilityWindow::flush(const std::string& reason, platform::Date now) {
  sequence_.check();
  if (!open_ || !visible_) return;
  const double raw = now - open_->lastFlushAt;
  if (raw <= 0) return;
  const auto previousFlush = open_->lastFlushAt;
  open_->lastFlushAt = now;
  const double counted = std::min(raw, maxCountedSeconds);

  AnalyticsProperties properties = {
      {"visibility_session_id", open_->sessionId},
      {"mascot_name", visible_->name},
      {"visible_ms", wholeMilliseconds(counted)},
      {"window_start_ms", wholeMilliseconds(now - counted)},
      {"window_end_ms", wholeMilliseconds(now)},
      {"window_seconds", static_cast<std::int64_t>(counted)},
      {"raw_window_start_ms", wholeMilliseconds(previousFlush)},
      {"raw_window_seconds", static_cast<std::int64_t>(raw)},
      {"discarded_gap_ms", wholeMilliseconds(std::max(raw - counted, 0.0))},
      {"visible_session_elapsed_ms", wholeMilliseconds(now - open_->startedAt)},
      {"start_reason", visible_->startReason.value_or("unknown")},
      {"flush_reason", reason},
  };
  if (visible_->id) properties["active_mascot_id"] = *visible_->id;
  if (visible_->listingId) properties["active_mascot_listing_id"] = *visible_->listingId;
  report_(properties);
}

void MascotVisibilityWindow::playbackChanged(const std::optional<MascotAnalyticsIdentity>& playing) {
  sequence_.check();
  if (!open_ || !visible_ || !playing || visible_->name != playing->name) return;
  visible_->id = playing->id ? std::optional(playing->id->text()) : std::nullopt;
  visible_->listingId = playing->listingId;
}

}  // namespace tovix::diagnostics

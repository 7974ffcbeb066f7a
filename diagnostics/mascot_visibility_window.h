#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagnostics/analytics_properties.h"
#include "diagnostics/mascot_analytics_identity.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

// Accounts for the time a mascot is on screen. While the overlay shows a named
// mascot and the application is active, a window is open; every
// `flushInterval` seconds, and when the window closes, the time since the last
// flush (at most `maxCountedSeconds` of it) is reported.
//
// The visible mascot outlives a paused window, so that the window reopens when
// the application is active again.
//
// Main thread only.
class MascotVisibilityWindow {
 public:
  static constexpr double flushInterval = 60;
  // A longer stall between flushes is reported as a discarded gap.
  static constexpr double maxCountedSeconds = 120;

  struct Dependencies {
    // Runs the flush timer.
    platform::Executor& main;
    const platform::Clock& clock;
    // The screen is unlocked and the display and system are awake.
    std::function<bool()> isAppActive;
    // Sends one rollup with the window's properties.
    std::function<void(const AnalyticsProperties&)> report;
  };

  explicit MascotVisibilityWindow(Dependencies dependencies);
  ~MascotVisibilityWindow();
  MascotVisibilityWindow(const MascotVisibilityWindow&) = delete;
  MascotVisibilityWindow& operator=(const MascotVisibilityWindow&) = delete;

  bool hasVisibleMascot() const { return visible_.has_value(); }

  // The overlay shows the mascot `name`. Ids that are not given are taken from
  // `playing` when it has the same name. The same mascot again keeps (or
  // reopens) its window; another one closes the window ("mascot_replaced")
  // and opens one for itself. A missing or blank name closes the window
  // ("missing_mascot") and forgets the visible mascot.
  void start(const std::optional<std::string>& name, const std::optional<platform::Uuid>& id,
             const std::optional<std::string>& listingId, const std::optional<MascotAnalyticsIdentity>& playing,
             const std::string& reason, platform::Date now);
  // Closes the window and forgets the visible mascot.
  void stop(const std::string& reason, platform::Date now);
  // Closes the window, with a last flush, and keeps the visible mascot.
  void pause(const std::string& reason, platform::Date now);
  // Opens a window for the visible mascot, unless one is open, none is known
  // or the application is inactive.
  void resume(const std::string& reason, platform::Date now);
  // Reports the time since the last flush; a clock set back reports nothing
  // and keeps the last flush instant.
  void flush(const std::string& reason, platform::Date now);
  // The mascot whose runtime plays is now `playing`: when it is the visible
  // one, the window's rollups carry its ids from now on.
  void playbackChanged(const std::optional<MascotAnalyticsIdentity>& playing);

 private:
  struct VisibleMascot {
    std::string name;
    std::optional<std::string> id;
    std::optional<std::string> listingId;
    std::optional<std::string> startReason;
  };

  struct OpenWindow {
    std::string sessionId;
    platform::Date startedAt;
    platform::Date lastFlushAt;
  };

  void scheduleTimer();

  platform::Executor& main_;
  const platform::Clock& clock_;
  std::function<bool()> isAppActive_;
  std::function<void(const AnalyticsProperties&)> report_;

  std::optional<VisibleMascot> visible_;
  std::optional<OpenWindow> open_;
  std::optional<platform::TimerHandle> timer_;

  // Work posted to the main loop runs only while this lives.
  std::shared_ptr<MascotVisibilityWindow*> self_ = std::make_shared<MascotVisibilityWindow*>(this);
  platform::SequenceChecker sequence_{"MascotVisibilityWindow"};
};

}  // namespace tovix::diagnostics

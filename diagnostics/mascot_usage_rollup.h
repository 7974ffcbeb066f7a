#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "platform/clock.h"

namespace tovix::diagnostics {

// One event of a usage window, ready to be tracked.
struct MascotUsageReport {
  AnalyticsEvent event;
  AnalyticsProperties properties;
};

// Counts what the mascot is asked to do, what it plays (and for how long) and
// what fails to play, over one usage window, and turns the counts into rollup
// events when the window closes.
class MascotUsageRollup {
 public:
  // A window this old is closed before anything more is counted in it; the
  // playing mascot's active time is capped to it as well.
  static constexpr double windowLength = 300;

  // The mascot playing while the window was open.
  struct Playing {
    std::string mascotName;
    // When it started playing.
    platform::Date since;
  };

  explicit MascotUsageRollup(platform::Date windowStart) : windowStart_(windowStart) {}

  platform::Date windowStart() const { return windowStart_; }
  bool isDue(platform::Date now) const { return now - windowStart_ >= windowLength; }

  // A missing or empty source counts as "unknown"; so does the source of an
  // action request.
  void recordBehaviorRequested(const std::optional<std::string>& source, const std::optional<std::string>& family);
  void recordActionRequested(const std::optional<std::string>& source, const std::string& action);
  // The animation that was playing until `now` is credited with its time.
  void recordAnimationPlayed(const std::string& id, const std::string& label, bool isLoop, platform::Date now);
  void recordAnimationFailed(const std::string& reason, const std::string& label);

  // Credits the playing animation up to `now` and returns the rollups that have
  // something to report ("desktop_mascot_requested", "desktop_mascot_reacted",
  // "desktop_mascot_animation_failed"); then starts a new, empty window at
  // `now`. The animation playing goes on being timed in the new window.
  std::vector<MascotUsageReport> close(platform::Date now, const std::optional<Playing>& playing);

 private:
  using Counts = std::map<std::string, std::int64_t>;

  struct Segment {
    std::string id;
    std::string label;
    bool isLoop = false;
    platform::Date startedAt = 0;
  };

  // What loops or transitions have played.
  struct Played {
    std::int64_t total = 0;
    Counts countsByLabel;
    Counts countsById;
    std::map<std::string, double> secondsById;
    std::map<std::string, std::string> labelsById;
  };

  // Everything counted in one window.
  struct Counters {
    std::int64_t requestTotal = 0;
    Counts requestBySource;
    Counts requestByFamily;
    std::int64_t actionRequestTotal = 0;
    Counts actionRequestCounts;
    std::map<std::string, Counts> actionRequestsBySource;
    Played loops;
    Played transitions;
    std::int64_t failuresTotal = 0;
    Counts failuresByReason;
    Counts failuresByLabel;
  };

  Played& played(bool isLoop) { return isLoop ? counters_.loops : counters_.transitions; }
  void accrueCurrentSegment(platform::Date now);
  AnalyticsProperties windowProperties(platform::Date now) const;

  platform::Date windowStart_;
  Counters counters_;
  // The animation being timed; it outlives windows.
  std::optional<Segment> currentSegment_;
};

}  // namespace tovix::diagnostics

#include "diagnostics/mascot_usage_rollup.h"

#include <algorithm>
#include <cmath>

namespace tovix::diagnostics {

namespace {

std::string sourceName(const std::optional<std::string>& source) {
  return source && !source->empty() ? *source : "unknown";
}

// Every value to two decimals, halves away from zero.
std::map<std::string, double> roundedSeconds(const std::map<std::string, double>& seconds) {
  std::map<std::string, double> rounded;
  for (const auto& [id, value] : seconds) rounded[id] = std::round(value * 100) / 100;
  return rounded;
}

}  // namespace

void MascotUsageRollup::recordBehaviorRequested(const std::optional<std::string>& source,
                                                const std::optional<std::string>& family) {
  ++counters_.requestTotal;
  ++counters_.requestBySource[sourceName(source)];
  if (family && !family->empty()) ++counters_.requestByFamily[*family];
}

void MascotUsageRollup::recordActionRequested(const std::optional<std::string>& source, const std::string& action) {
  ++counters_.actionRequestTotal;
  ++counters_.actionRequestCounts[action];
  ++counters_.actionRequestsBySource[sourceName(source)][action];
}

void MascotUsageRollup::recordAnimationPlayed(const std::string& id, const std::string& label, bool isLoop,
                                              platform::Date now) {
  accrueCurrentSegment(now);
  auto& kind = played(isLoop);
  ++kind.total;
  ++kind.countsByLabel[label];
  ++kind.countsById[id];
  kind.labelsById[id] = label;
  currentSegment_ = Segment{id, label, isLoop, now};
}

void MascotUsageRollup::recordAnimationFailed(const std::string& reason, const std::string& label) {
  ++counters_.failuresTotal;
  ++counters_.failuresByReason[reason];
  ++counters_.failuresByLabel[label];
}

void MascotUsageRollup::accrueCurrentSegment(platform::Date now) {
  if (!currentSegment_) return;
  // A clock set back credits nothing.
  if (const double elapsed = now - currentSegment_->startedAt; elapsed > 0) {
    auto& kind = played(currentSegment_->isLoop);
    kind.secondsById[currentSegment_->id] += elapsed;
    kind.labelsById[currentSegment_->id] = currentSegment_->label;
  }
  currentSegment_->startedAt = now;
}

AnalyticsProperties MascotUsageRollup::windowProperties(platform::Date now) const {
  return {{"window_start_ms", wholeMilliseconds(windowStart_)},
          {"window_end_ms", wholeMilliseconds(now)},
          {"window_seconds", static_cast<std::int64_t>(now - windowStart_)}};
}

std::vector<MascotUsageReport> MascotUsageRollup::close(platform::Date now, const std::optional<Playing>& playing) {
  accrueCurrentSegment(now);
  const auto& c = counters_;
  std::vector<MascotUsageReport> reports;

  if (c.requestTotal > 0 || c.actionRequestTotal > 0) {
    auto properties = windowProperties(now);
    properties.update({{"count", c.requestTotal},
                       {"action_count", c.actionRequestTotal},
                       {"sources", c.requestBySource},
                       {"families", c.requestByFamily},
                       {"action_counts_by_name", c.actionRequestCounts},
                       {"requested_actions_by_source", c.actionRequestsBySource}});
    reports.push_back({AnalyticsEvent::mascotRequested, std::move(properties)});
  }

  const auto& loops = c.loops;
  const auto& transitions = c.transitions;
  if (transitions.total > 0 || loops.total > 0 || !loops.secondsById.empty() || !transitions.secondsById.empty()) {
    auto properties = windowProperties(now);
    properties.update({{"reactions", transitions.total},
                       {"loops", loops.total},
                       {"loop_counts", loops.countsByLabel},
                       {"transition_counts", transitions.countsByLabel},
                       {"loop_counts_by_id", loops.countsById},
                       {"transition_counts_by_id", transitions.countsById},
                       {"loop_seconds_by_id", roundedSeconds(loops.secondsById)},
                       {"transition_seconds_by_id", roundedSeconds(transitions.secondsById)},
                       {"loop_labels_by_id", loops.labelsById},
                       {"transition_labels_by_id", transitions.labelsById}});
    if (playing) {
      // The part of the window the mascot was playing, at most the window's length.
      const double active = now - std::max(playing->since, windowStart_);
      properties["active_ms"] = active < 0 ? 0 : wholeMilliseconds(std::min(active, windowLength));
      properties["mascot_name"] = playing->mascotName;
    }
    reports.push_back({AnalyticsEvent::mascotReacted, std::move(properties)});
  }

  if (c.failuresTotal > 0) {
    auto properties = windowProperties(now);
    properties.update(
        {{"count", c.failuresTotal}, {"reasons", c.failuresByReason}, {"transitions", c.failuresByLabel}});
    if (playing) properties["mascot_name"] = playing->mascotName;
    reports.push_back({AnalyticsEvent::mascotAnimationFailed, std::move(properties)});
  }

  counters_ = {};
  windowStart_ = now;
  return reports;
}

}  // namespace tovix::diagnostics

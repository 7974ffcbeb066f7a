#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/workwithme/work_flow.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::apps {

// Where a session stands at one moment: inside a step (wall-clock bounds,
// shifted by pauses and skips) or finished.
struct WorkSessionPosition {
  struct Step {
    std::int64_t index = 0;
    platform::Date startsAt = 0;
    platform::Date endsAt = 0;
    friend bool operator==(const Step&, const Step&) = default;
  };
  struct Finished {
    platform::Date endedAt = 0;
    friend bool operator==(const Finished&, const Finished&) = default;
  };

  std::variant<Step, Finished> value;

  const Step* step() const { return std::get_if<Step>(&value); }
  bool isFinished() const { return std::holds_alternative<Finished>(value); }
  friend bool operator==(const WorkSessionPosition&, const WorkSessionPosition&) = default;
};

// One run of a flow. A plain value: every answer is a function of the record
// and a time the caller passes in.
struct WorkSession {
  platform::Uuid id;
  WorkFlow flow;
  // The flow's steps, taken once at the start.
  std::vector<WorkStep> steps;
  platform::Date startedAt = 0;
  std::int64_t announcedStepIndex = 0;
  std::optional<platform::Date> pausedAt;
  std::optional<double> pausedSeconds;
  std::optional<double> skippedSeconds;

  // A fresh session of an already clamped flow.
  static WorkSession begin(platform::Uuid id, const WorkFlow& clampedFlow, platform::Date now);

  // The session's own clock: stands still while paused, less finished pauses,
  // plus skipped time.
  platform::Date effectiveTime(platform::Date now) const;
  WorkSessionPosition position(platform::Date now) const;
  WorkSession resumed(platform::Date now) const;
  WorkSession skippingCurrentStep(platform::Date now) const;

  std::int64_t workStepCount() const;
  // "Step 2 of 2", "Round 3 of 4"; empty for an index outside the steps.
  std::string progressText(std::int64_t index) const;
  // "Next: rest 5 min", or "Last round" / "Last step".
  std::string nextText(std::int64_t index) const;
  bool isRestTone(std::int64_t index) const;
  // The step at `index`, or nullptr outside the steps.
  const WorkStep* stepAt(std::int64_t index) const;

  friend bool operator==(const WorkSession&, const WorkSession&) = default;
};

// The JSON form with dates as seconds since 1970. Strict reading as for flows.
nlohmann::json workSessionJson(const WorkSession& session);
WorkSession workSessionFromJson(const nlohmann::json& json);

}  // namespace tovix::apps

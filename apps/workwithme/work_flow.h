#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/workwithme/work_activity.h"
#include "apps/workwithme/work_step.h"
#include "platform/clock.h"

namespace tovix::apps {

// The recipe of a focus session. Pure values; nothing here reads a clock.
struct WorkFlow {
  // The longest a flow's step list runs, in minutes.
  static constexpr std::int64_t kMaxTotalMinutes = 480;
  static constexpr std::size_t kMaxCustomSteps = 8;
  static constexpr std::int64_t kMaxRepeatCount = 6;

  WorkPlan plan = WorkPlan::classic;
  // The activity of a classic flow.
  WorkActivity activity = WorkActivity::code;
  // Own words of a classic other flow; the fallback of custom other steps.
  std::optional<std::string> label;
  // One round of a custom flow.
  std::vector<WorkStep> customSteps;
  std::int64_t repeatCount = 1;

  static WorkFlow writing();
  static WorkFlow defaultFlow();

  // The timed steps, at most 480 minutes in all.
  std::vector<WorkStep> steps() const;
  // The accepted form; none for a custom flow without a work step.
  std::optional<WorkFlow> clamped() const;

  std::string shortTitle() const;
  std::string detailText() const;
  // "Break", an activity's display name, or own words ("Your own" without).
  std::string tileName(const WorkStep& step) const;
  // As tileName, but "rest" and lower-case activity names.
  std::string stepName(const WorkStep& step) const;
  WorkActivity primaryActivity() const;
  platform::Date plannedEnd(platform::Date start) const;

  // "25 min", "1 h", "1 h 35 min".
  static std::string durationText(std::int64_t minutes);

  friend bool operator==(const WorkFlow&, const WorkFlow&) = default;
};

// The sum of the steps' minutes.
std::int64_t totalMinutes(const std::vector<WorkStep>& steps);

}  // namespace tovix::apps

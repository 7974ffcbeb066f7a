#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/workwithme/work_activity.h"

namespace tovix::apps {

// One timed step of a focus flow: work at an activity, or rest.
struct WorkStep {
  enum class Kind : std::uint8_t { work, rest };

  Kind kind = Kind::work;
  // None for rest steps.
  std::optional<WorkActivity> activity;
  std::int64_t minutes = 0;
  // The user's own words; meaningful only for activity other.
  std::optional<std::string> label;

  // A work step; the label is kept only for activity other.
  static WorkStep work(WorkActivity activity, std::int64_t minutes, std::optional<std::string> label = std::nullopt);
  static WorkStep rest(std::int64_t minutes) { return WorkStep{Kind::rest, std::nullopt, minutes, std::nullopt}; }

  // Within the accepted bounds: rest 1-60 minutes without activity or label,
  // work 1-180 minutes with an activity (other when missing) and, for other,
  // normalised own words.
  WorkStep clamped() const;
  // The action name of the own words of an other work step; none otherwise.
  std::optional<std::string> ownAction() const;

  friend bool operator==(const WorkStep&, const WorkStep&) = default;
};

std::string_view rawValue(WorkStep::Kind kind);

}  // namespace tovix::apps

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/workwithme/work_flow.h"
#include "platform/clock.h"

namespace tovix::apps {

// Everything the work-with-me panel shows; it travels as the panel surface's
// props. In JSON, instants are seconds since 2001-01-01 UTC.
struct WorkWithMePanelState {
  enum class Phase : std::uint8_t { setup, running, finished };
  enum class Tone : std::uint8_t { work, rest };

  struct Activity {
    WorkActivity id = WorkActivity::write;
    std::string label;
    // Whether the active mascot has a pose for it.
    bool ready = false;
    friend bool operator==(const Activity&, const Activity&) = default;
  };

  struct Running {
    std::string title;
    std::string roundText;
    std::string nextText;
    platform::Date startsAt = 0;
    platform::Date endsAt = 0;
    Tone tone = Tone::work;
    std::optional<platform::Date> pausedAt;
    friend bool operator==(const Running&, const Running&) = default;
  };

  Phase phase = Phase::setup;
  std::string mascotName;
  std::optional<WorkFlow> lastFlow;
  std::vector<Activity> activities;
  std::optional<Running> running;
  std::optional<std::string> summary;

  friend bool operator==(const WorkWithMePanelState&, const WorkWithMePanelState&) = default;
};

// Strict reading: required keys, known phase, tone and activity texts;
// throws platform::DecodingError.
void to_json(nlohmann::json& json, const WorkWithMePanelState& state);
void from_json(const nlohmann::json& json, WorkWithMePanelState& state);

}  // namespace tovix::apps

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/workwithme/work_session.h"

namespace tovix::apps {

// A session's display form at one moment: tiles by state, grouped in rounds.
struct WorkFlowTimeline {
  struct Tile {
    enum class State : std::uint8_t { done, current, upcoming };

    std::int64_t id = 0;
    WorkStep::Kind kind = WorkStep::Kind::work;
    std::optional<WorkActivity> activity;
    std::string name;
    // Own words of an other work step; never the "Your own" fallback.
    std::optional<std::string> ownWords;
    std::int64_t minutes = 0;
    platform::Date startsAt = 0;
    State state = State::upcoming;

    friend bool operator==(const Tile&, const Tile&) = default;
  };

  struct Round {
    std::int64_t id = 0;
    std::string title;
    std::vector<Tile> tiles;
    bool isCurrent = false;

    friend bool operator==(const Round&, const Round&) = default;
  };

  std::vector<Round> rounds;
  std::optional<Tile> current;
  std::optional<double> remaining;
  double progress = 0;
  std::optional<Tile> upNext;
  std::optional<std::string> roundText;
  platform::Date endsAt = 0;
  bool isPaused = false;

  static WorkFlowTimeline make(const WorkSession& session, platform::Date now);

  friend bool operator==(const WorkFlowTimeline&, const WorkFlowTimeline&) = default;
};

}  // namespace tovix::apps

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mascot/behavior/mascot_input_lifetime.h"

namespace tovix::apps {

// Minutes after local midnight, `from` included and `to` excluded; a window
// whose end lies before its start wraps past midnight, and one whose ends are
// equal is never open.
struct PimPersonalityTimeWindow {
  int from = 0;
  int to = 0;

  bool contains(int minuteOfDay) const;
};

struct PimPersonalityPerformance {
  struct Range {
    double lower;
    double upper;
  };

  std::string input;
  double weight = 0;
  mascot::MascotInputLifetime lifetime = mascot::MascotInputLifetime::pulse;
  std::optional<Range> durationSeconds;

  // The part of the input after its last "::": "idleStretch" for "action::idleStretch".
  std::string name() const;
};

struct PimPersonalityRule {
  std::string id;
  std::vector<std::string> intents;
  PimPersonalityTimeWindow localTime;
  double chance = 0;
  double cooldownMinutes = 0;
  std::optional<int> maxPerDay;
  double weight = 0;
  std::vector<PimPersonalityPerformance> performances;
};

// The five rules in the order the weighted choice walks them: morning coffee,
// evening ritual, late rests, ambient rests, rare story beats.
const std::vector<PimPersonalityRule>& pimPersonalityRules();

}  // namespace tovix::apps

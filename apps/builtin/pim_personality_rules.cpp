#include "apps/builtin/pim_personality_rules.h"

namespace tovix::apps {
namespace {

constexpr int at(int hour, int minute) { return hour * 60 + minute; }

using mascot::MascotInputLifetime;
constexpr PimPersonalityPerformance::Range kShortRest{45, 90};

std::vector<PimPersonalityRule> makeRules() {
  const std::vector<std::string> rest{"behavior::rest"};
  const auto held = [](const char* input, double weight, PimPersonalityPerformance::Range range = kShortRest) {
    return PimPersonalityPerformance{input, weight, MascotInputLifetime::held, range};
  };
  const auto pulse = [](const char* input) { return PimPersonalityPerformance{input, 1, MascotInputLifetime::pulse}; };
  return {
      {"morning-coffee", rest, {at(7, 0), at(10, 30)}, 0.35, 120, 2, 5, {pulse("action::morningCoffeeRitual")}},
      {"evening-ritual", rest, {at(22, 0), at(23, 30)}, 0.45, 180, 1, 5, {pulse("action::eveningRitual")}},
      {"late-rests",
       rest,
       {at(22, 0), at(5, 0)},
       0.3,
       8,
       std::nullopt,
       3,
       {held("action::idleNightDoze", 5, {40, 100}), held("action::idleStretch", 2),
        held("action::idlePaperFidget", 2)}},
      {"ambient-rests",
       rest,
       {at(8, 0), at(22, 0)},
       0.35,
       8,
       std::nullopt,
       2,
       {held("action::idleCoffeeSip", 2), held("action::idleStretch", 3), held("action::idlePaperFidget", 3),
        held("action::idleHandstand", 3), held("behavior::ambient", 2)}},
      {"story-beats",
       rest,
       {at(10, 0), at(18, 0)},
       0.08,
       240,
       1,
       1,
       {pulse("action::papercraftGift"), pulse("action::inkAccident")}},
  };
}

}  // namespace

bool PimPersonalityTimeWindow::contains(int minuteOfDay) const {
  if (to >= from) return from <= minuteOfDay && minuteOfDay < to;
  return minuteOfDay >= from || minuteOfDay < to;
}

std::string PimPersonalityPerformance::name() const {
  const auto separator = input.rfind("::");
  return separator == std::string::npos ? input : input.substr(separator + 2);
}

const std::vector<PimPersonalityRule>& pimPersonalityRules() {
  static const std::vector<PimPersonalityRule> rules = makeRules();
  return rules;
}

}  // namespace tovix::apps

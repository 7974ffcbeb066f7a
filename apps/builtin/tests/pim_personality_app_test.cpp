#include "apps/builtin/pim_personality_app.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <nlohmann/json.hpp>

#include "apps/builtin/tests/recording_host_context.h"

namespace tovix::apps {
namespace {

constexpr platform::Date kFriday = 1741348800;  // 2025-03-07 12:00 UTC
constexpr double kHour = 3600;
constexpr double kMinute = 60;

const std::vector<std::string> kEveryInput = {
    "behavior::ambient",     "action::morningCoffeeRitual", "action::eveningRitual", "action::idleCoffeeSip",
    "action::idleNightDoze", "action::idleStretch",         "action::idlePaperFidget", "action::idleHandstand",
    "action::papercraftGift", "action::inkAccident"};

class PimPersonalityAppTest : public ::testing::Test {
 protected:
  PimPersonalityAppTest() { app.start(recorder.context()); }

  // Draws the scripted values, then zeros; counts every draw.
  double draw() {
    ++draws;
    if (script.empty()) return 0;
    const double value = script.front();
    script.pop_front();
    return value;
  }

  std::optional<mascot::MascotPerformanceDecision> resolve(std::vector<std::string> inputs = kEveryInput,
                                                           std::string intent = "behavior::rest") {
    return app.resolveMascotPerformance(
        {.requestedInput = std::move(intent), .mascot = {.id = "m", .slug = "pim", .inputNames = std::move(inputs)}});
  }

  nlohmann::json stored() const { return nlohmann::json::parse(recorder.storage.at("personalityMemory")); }

  platform::ManualClock clock{kFriday};
  std::deque<double> script;
  int draws = 0;
  testing::RecordingHostContext recorder;
  PimPersonalitySystemApp app{{.clock = clock,
                               .random = [this] { return draw(); },
                               .calendar = platform::Calendar("UTC", "")}};
};

TEST_F(PimPersonalityAppTest, AnswersOnlyARestOfThePimMascotWhileStarted) {
  mascot::MascotPerformanceRequest other{.requestedInput = "behavior::rest",
                                         .mascot = {.id = "x", .slug = "owl", .inputNames = kEveryInput}};
  EXPECT_FALSE(app.resolveMascotPerformance(other));
  other.mascot.listingId = "444f32f6-0a1a-47d4-bd56-34573eaf6514";
  EXPECT_TRUE(app.resolveMascotPerformance(other));
  EXPECT_FALSE(resolve(kEveryInput, "behavior::working"));
  app.stop();
  recorder.storageReads = 0;
  EXPECT_FALSE(resolve());
  EXPECT_EQ(recorder.storageReads, 0);
}

TEST_F(PimPersonalityAppTest, AtMiddayAllZerosPlaysTheFirstFreshAmbientRest) {
  const auto decision = resolve();
  ASSERT_TRUE(decision);
  EXPECT_EQ(decision->input, "action::idleCoffeeSip");
  EXPECT_EQ(decision->selectionId, "ambient-rests/idleCoffeeSip");
  EXPECT_EQ(decision->lifetime, mascot::MascotInputLifetime::held);
  EXPECT_EQ(decision->durationSeconds, 45);
  EXPECT_EQ(draws, 5);  // two chance rolls (ambient, story), rule, performance, duration
  EXPECT_EQ(stored(), nlohmann::json::parse(R"({"dayKey": "2025-3-7",
      "rules": {"ambient-rests": {"count": 1, "lastAt": "2025-03-07T12:00:00Z"}},
      "recent": ["action::idleCoffeeSip"]})"));

  recorder.storage["personalityMemory"] =
      R"({"dayKey": "2025-3-7", "recent": ["a", "b", "c", "action::idleCoffeeSip", "behavior::ambient"]})";
  EXPECT_EQ(resolve()->input, "action::idleStretch");
  EXPECT_EQ(stored()["recent"],
            nlohmann::json::parse(R"(["action::idleCoffeeSip", "behavior::ambient", "action::idleStretch"])"));
}

TEST_F(PimPersonalityAppTest, OnlyRulesWhoseWindowHoldsTheMinuteRollForChance) {
  clock.setNow(kFriday + 10.5 * kHour);  // 22:30: evening ritual and late rests
  script = {0.5, 0.1, 0, 0, 0.5};        // the evening roll fails, the late one passes
  const auto decision = resolve();
  ASSERT_TRUE(decision);
  EXPECT_EQ(decision->selectionId, "late-rests/idleNightDoze");
  EXPECT_DOUBLE_EQ(*decision->durationSeconds, 70);
  EXPECT_EQ(draws, 5);

  // A mascot with none of a rule's inputs fails it before any roll.
  draws = 0;
  script = {0.9};
  EXPECT_FALSE(resolve({"action::eveningRitual"}));
  EXPECT_EQ(draws, 1);
}

TEST_F(PimPersonalityAppTest, CoolDownsAndDailyLimitsLastUntilMidnight) {
  const std::vector<std::string> doze{"action::idleNightDoze"};
  struct Case {
    double at;  // hours after Friday noon
    bool chosen;
  };
  for (const auto& [at, chosen] : {Case{11, true}, Case{11 + 7 / 60.0, false}, Case{11 + 8 / 60.0, true},
                                   Case{11 + 58 / 60.0, true}, Case{12 + 1 / 60.0, true}}) {
    clock.setNow(kFriday + at * kHour);
    EXPECT_EQ(resolve(doze).has_value(), chosen) << at;
  }
  EXPECT_EQ(stored()["dayKey"], "2025-3-8");
  EXPECT_EQ(stored()["rules"]["late-rests"]["count"], 1);

  const std::vector<std::string> coffee{"action::morningCoffeeRitual"};
  clock.setNow(kFriday - 4 * kHour);  // 08:00
  recorder.storage["personalityMemory"] = R"({"dayKey": "2025-3-7", "rules": {"morning-coffee": {"count": 2}}})";
  EXPECT_FALSE(resolve(coffee));
  recorder.storage["personalityMemory"] = R"({"dayKey": "2025-3-6", "rules": {"morning-coffee": {"count": 2}}})";
  EXPECT_TRUE(resolve(coffee));
  clock.advance(119 * kMinute);
  EXPECT_FALSE(resolve(coffee));
  clock.advance(kMinute);
  EXPECT_TRUE(resolve(coffee));
}

TEST_F(PimPersonalityAppTest, ABadMemoryCostsOnlyWhatCannotBeRead) {
  struct Case {
    const char* bytes;
    std::int64_t ambientCount;  // after one more choice
  };
  for (const auto& [bytes, count] :
       {Case{"not json", 1}, Case{R"({"rules": {"ambient-rests": {"count": 5}}})", 1},
        Case{R"({"dayKey": "2025-3-7", "rules": {"ambient-rests": {"count": 1.9, "lastAt": "soon"}}})", 2},
        Case{R"({"dayKey": "2025-3-7", "rules": {"ambient-rests": {"count": "x", "lastAt": 3}}, "recent": 4})", 1},
        Case{R"({"dayKey": "2025-3-7", "rules": {"ambient-rests": {"count": 1e300}}})",
             std::numeric_limits<std::int64_t>::max()}}) {
    recorder.storage["personalityMemory"] = bytes;
    const auto decision = resolve({"action::idleStretch"});
    ASSERT_TRUE(decision) << bytes;
    const auto ambient = PimPersonalityMemory::decode(recorder.storage["personalityMemory"])->rules["ambient-rests"];
    EXPECT_EQ(ambient.count, count) << bytes;
  }
}

TEST_F(PimPersonalityAppTest, TheDayAndTheMinuteFollowTheCalendarsZone) {
  PimPersonalitySystemApp newYork{{.clock = clock,
                                   .random = [] { return 0.0; },
                                   .calendar = platform::Calendar("America/New_York", "")}};
  newYork.start(recorder.context());
  clock.setNow(kFriday - 9 * kHour);  // 03:00 UTC is 22:00 the day before in New York
  const auto decision = newYork.resolveMascotPerformance(
      {.requestedInput = "behavior::rest", .mascot = {.id = "m", .slug = "pim", .inputNames = kEveryInput}});
  ASSERT_TRUE(decision);
  EXPECT_EQ(decision->selectionId, "evening-ritual/eveningRitual");
  EXPECT_EQ(decision->durationSeconds, 30);
  EXPECT_EQ(stored()["dayKey"], "2025-3-6");
}

}  // namespace
}  // namespace tovix::apps

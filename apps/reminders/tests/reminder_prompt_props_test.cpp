#include "apps/reminders/reminder_prompt_props.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tovix::apps {
namespace {

using Props = agents::AnyCodable::Map;

TEST(ReminderPromptPropsTest, AbsentOrMistypedKeysTakeTheirDefaults) {
  struct Case {
    const char* name;
    Props props;
    ReminderPromptProps expected;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"everything",
       {{"title", "Water"},
        {"body", "Sip"},
        {"primaryLabel", "I drank it"},
        {"primaryAction", "drank"},
        {"secondaryLabel", "Snooze"},
        {"secondaryAction", "snooze"},
        {"layout", "actionsTrailing"},
        {"countdownSeconds", 30}},
       {.title = "Water",
        .body = "Sip",
        .primaryLabel = "I drank it",
        .primaryAction = "drank",
        .secondary = ReminderPromptProps::Secondary{"Snooze", "snooze"},
        .actionsTrailing = true,
        .countdownSeconds = 30.0}},
      {"empty body", {{"body", ""}}, {}},
      {"secondary label alone", {{"secondaryLabel", "Snooze"}}, {}},
      {"wrong types", {{"title", 5}, {"primaryLabel", true}, {"countdownSeconds", "30"}, {"layout", 1}}, {}},
      {"other layout", {{"layout", "stacked"}}, {}},
      {"no countdown at 0", {{"countdownSeconds", 0.0}}, {}},
      {"no countdown below 0", {{"countdownSeconds", -3}}, {}},
      {"no countdown for NaN", {{"countdownSeconds", std::numeric_limits<double>::quiet_NaN()}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReminderPromptProps::read(c.props), c.expected) << c.name;
}

TEST(ReminderPromptPropsTest, CountdownFractionShrinksFromFullToNothing) {
  struct Case {
    double duration;
    double elapsed;
    double fraction;
  };
  const Case cases[] = {
      {30, 0, 1},          {30, 15, 0.5},          {30, 30, 0},   {30, 31, 0},   {30, -5, 1},
      {0.0005, 0, 0.5},    {0.0005, 0.0006, 0},    {0, 0, 0},     {0, -1, 1},
      {30, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(countdownFraction(c.duration, c.elapsed), c.fraction) << c.duration << " " << c.elapsed;
  }
}

}  // namespace
}  // namespace tovix::apps

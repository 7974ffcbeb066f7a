#include "dashboard/setup/setup_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::dashboard {
namespace {

TEST(SetupStepTest, StepsKeepTheirOrderRawValuesAndTitles) {
  struct Case {
    SetupStep step;
    std::string raw;
    std::string title;
  };
  const std::vector<Case> cases{
      {SetupStep::signIn, "signIn", "Sign in"},       {SetupStep::meetPim, "meetPim", "Meet Nova"},
      {SetupStep::agents, "agents", "Agents"},        {SetupStep::tryIt, "tryIt", "Try it"},
      {SetupStep::reminders, "reminders", "Reminders"}, {SetupStep::shortcuts, "shortcuts", "Shortcuts"},
  };
  ASSERT_EQ(kAllSetupSteps.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(kAllSetupSteps[i], c.step);
    EXPECT_EQ(rawValue(c.step), c.raw);
    EXPECT_EQ(setupStepFromRawValue(c.raw), c.step);
    EXPECT_EQ(title(c.step, "Nova"), c.title);
  }
}

TEST(SetupStepTest, OnlyTheCurrentRawValuesParse) {
  for (const std::string text : {"mascotChoice", "menuPractice", "SignIn", "agents ", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(setupStepFromRawValue(text), std::nullopt);
  }
}

}  // namespace
}  // namespace tovix::dashboard

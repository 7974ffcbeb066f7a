#include "apps/workwithme/panel/work_with_me_setup_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::apps::panel {
namespace {

using A = WorkActivity;

WorkWithMePanelState stateWith(std::optional<WorkFlow> lastFlow) {
  WorkWithMePanelState state;
  state.mascotName = "Biscuit";
  state.lastFlow = std::move(lastFlow);
  return state;
}

TEST(WorkWithMeSetupChoicesTest, SeedsFromTheLastFlowOrTheDefault) {
  const std::vector<WorkStep> three = {WorkStep::work(A::read, 30), WorkStep::rest(10), WorkStep::work(A::write, 15)};
  const auto defaults = WorkWithMeSetupChoices::defaultCustomSteps();
  struct Case {
    const char* name;
    std::optional<WorkWithMePanelState> state;
    WorkWithMeSetupChoices expected;
  };
  const std::vector<Case> cases = {
      {"no state", std::nullopt, {WorkPlan::classic, A::code, "", defaults, 2}},
      {"no last flow", stateWith(std::nullopt), {WorkPlan::classic, A::code, "", defaults, 2}},
      {"writing", stateWith(WorkFlow::writing()), {WorkPlan::writing, A::code, "", defaults, 2}},
      {"custom",
       stateWith(WorkFlow{WorkPlan::custom, A::write, "deep", three, 4}),
       {WorkPlan::custom, A::code, "deep", three, 4}},
      {"empty custom",
       stateWith(WorkFlow{WorkPlan::custom, A::write, std::nullopt, {}, 3}),
       {WorkPlan::custom, A::code, "", defaults, 3}},
      {"classic edit",
       stateWith(WorkFlow{WorkPlan::classic, A::edit, std::nullopt, {}, 1}),
       {WorkPlan::classic, A::edit, "", defaults, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(WorkWithMeSetupChoices::seeded(c.state), c.expected) << c.name;
}

TEST(WorkWithMeSetupChoicesTest, ChosenFlowPerPlanAndItsClampedStart) {
  WorkWithMeSetupChoices choices = WorkWithMeSetupChoices::seeded(std::nullopt);
  choices.label = "   ";
  EXPECT_EQ(choices.chosenFlow(), (WorkFlow{WorkPlan::classic, A::code, "   ", {}, 1})) << "typed as it is";
  EXPECT_EQ(choices.startFlow()->label, std::nullopt) << "own words of only spaces drop when clamped";

  choices.plan = WorkPlan::writing;
  choices.label = "essay";
  EXPECT_EQ(choices.chosenFlow(), WorkFlow::writing());

  choices.plan = WorkPlan::custom;
  choices.label = "";
  EXPECT_EQ(choices.chosenFlow(), (WorkFlow{WorkPlan::custom, A::write, std::nullopt, choices.customSteps, 2}));
  EXPECT_EQ(choices.totalMinutes(), 60);

  choices.customSteps = {WorkStep::rest(5), WorkStep::rest(10)};
  EXPECT_EQ(choices.startFlow(), std::nullopt);
  EXPECT_EQ(choices.totalMinutes(), 0);

  choices.plan = WorkPlan::classic;
  choices.activity = A::edit;
  EXPECT_EQ(choices.startFlow()->activity, A::write);
}

TEST(WorkWithMeSetupChoicesTest, NamesAreCutToThirtyTwoCharacters) {
  WorkWithMeSetupChoices choices;
  choices.setLabel(std::string(40, 'a'));
  EXPECT_EQ(choices.label, std::string(32, 'a'));
  choices.setLabel(std::string(32, 'b'));
  EXPECT_EQ(choices.label, std::string(32, 'b'));
  std::string accented;
  for (int i = 0; i < 33; ++i) accented += "e\xCC\x81";  // e and a combining acute: one character each
  choices.setLabel(accented);
  EXPECT_EQ(choices.label, accented.substr(0, 32 * 3));
}

TEST(WorkWithMeSetupChoicesTest, AddedStepsAlternateUpToEightAndStaleEditsAreIgnored) {
  WorkWithMeSetupChoices choices;
  choices.customSteps = {};
  choices.addCustomStep();
  EXPECT_EQ(choices.customSteps, std::vector<WorkStep>{WorkStep::work(A::code, 25)});
  choices.customSteps = {WorkStep::work(A::read, 40)};
  choices.addCustomStep();
  choices.addCustomStep();
  EXPECT_EQ(choices.customSteps,
            (std::vector<WorkStep>{WorkStep::work(A::read, 40), WorkStep::rest(5), WorkStep::work(A::read, 25)}));
  choices.customSteps = {WorkStep::rest(5)};
  choices.addCustomStep();
  EXPECT_EQ(choices.customSteps.back(), WorkStep::work(A::code, 25));
  while (choices.canAddCustomStep()) choices.addCustomStep();
  EXPECT_EQ(choices.customSteps.size(), 8u);
  choices.addCustomStep();
  EXPECT_EQ(choices.customSteps.size(), 8u);

  const auto before = choices.customSteps;
  choices.replaceCustomStep(8, WorkStep::rest(1));
  choices.removeCustomStep(9);
  EXPECT_EQ(choices.customSteps, before);
  choices.removeCustomStep(0);
  EXPECT_EQ(choices.customSteps.size(), 7u);
}

TEST(WorkWithMeSetupChoicesTest, AsksForANameOnlyForOther) {
  WorkWithMeSetupChoices choices;
  EXPECT_FALSE(choices.classicAsksName());
  EXPECT_FALSE(choices.customAsksName());
  choices.activity = A::other;
  choices.customSteps.push_back(WorkStep::work(A::other, 10));
  EXPECT_TRUE(choices.classicAsksName());
  EXPECT_TRUE(choices.customAsksName());
}

}  // namespace
}  // namespace tovix::apps::panel

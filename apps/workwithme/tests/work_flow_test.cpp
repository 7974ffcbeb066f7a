#include "apps/workwithme/work_flow.h"

#include <gtest/gtest.h>

#include "apps/workwithme/own_words.h"
#include "apps/workwithme/work_flow_json.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

WorkFlow custom(std::vector<WorkStep> steps, std::int64_t repeat, std::optional<std::string> label = std::nullopt) {
  return WorkFlow{WorkPlan::custom, WorkActivity::write, std::move(label), std::move(steps), repeat};
}

std::vector<std::int64_t> minutesOf(const std::vector<WorkStep>& steps) {
  std::vector<std::int64_t> minutes;
  for (const WorkStep& step : steps) minutes.push_back(step.minutes);
  return minutes;
}

TEST(WorkFlowTest, ClassicStepsCarryTheLabelUntrimmedUntilClamped) {
  const WorkFlow flow{WorkPlan::classic, WorkActivity::other, "  Thesis  ", {}, 1};
  const auto steps = flow.steps();
  EXPECT_EQ(minutesOf(steps), (std::vector<std::int64_t>{25, 5, 25, 5, 25, 5, 25}));
  EXPECT_EQ(steps[0].label, "  Thesis  ");
  EXPECT_EQ(steps[1].label, std::nullopt);
  EXPECT_EQ(flow.clamped()->label, "Thesis");
  EXPECT_EQ(flow.clamped()->steps()[6].label, "Thesis");
}

TEST(WorkFlowTest, ClampingPlans) {
  const WorkFlow editing{WorkPlan::classic, WorkActivity::edit, "x", {}, 3};
  EXPECT_EQ(editing.steps()[0].activity, WorkActivity::edit);
  EXPECT_EQ(editing.clamped(), (WorkFlow{WorkPlan::classic, WorkActivity::write, std::nullopt, {}, 1}));

  const WorkFlow writing{WorkPlan::writing, WorkActivity::read, "words", {WorkStep::rest(3)}, 4};
  EXPECT_EQ(writing.clamped(), WorkFlow::writing());
  EXPECT_EQ(totalMinutes(writing.steps()), 20);

  std::vector<WorkStep> nine(9, WorkStep::work(WorkActivity::code, 10));
  EXPECT_EQ(custom(nine, 1).clamped()->customSteps.size(), 8u);
  EXPECT_EQ(custom({WorkStep::rest(5), WorkStep::rest(5)}, 1).clamped(), std::nullopt);
  EXPECT_EQ(custom({}, 1).clamped(), std::nullopt);
}

TEST(WorkFlowTest, ClampingCustomRepeatCountsAndSteps) {
  struct Case {
    std::vector<WorkStep> steps;
    std::int64_t repeat;
    std::vector<std::int64_t> minutes;
    std::int64_t clampedRepeat;
  };
  const std::vector<Case> cases = {
      {{WorkStep::work(WorkActivity::code, 180), WorkStep::rest(60)}, 6, {180, 60}, 2},
      {{WorkStep::work(WorkActivity::code, 600)}, 6, {180}, 2},
      {{WorkStep::work(WorkActivity::code, 10)}, 0, {10}, 1},
      {{WorkStep::work(WorkActivity::code, 10)}, -3, {10}, 1},
      {{WorkStep::work(WorkActivity::code, 10)}, 7, {10}, 6},
      {{WorkStep::work(WorkActivity::code, 0), WorkStep{WorkStep::Kind::rest, WorkActivity::read, 90, "x"}},
       1,
       {1, 60},
       1},
  };
  for (const Case& c : cases) {
    const auto flow = custom(c.steps, c.repeat).clamped();
    ASSERT_TRUE(flow);
    EXPECT_EQ(minutesOf(flow->customSteps), c.minutes);
    EXPECT_EQ(flow->repeatCount, c.clampedRepeat);
  }
  const auto rest =
      custom({WorkStep::work(WorkActivity::code, 5), WorkStep{WorkStep::Kind::rest, WorkActivity::read, 90, "x"}}, 1)
          .clamped()
          ->customSteps[1];
  EXPECT_EQ(rest, WorkStep::rest(60));
}

TEST(WorkFlowTest, ClampingCustomOwnWordsAndEdit) {
  const auto flow =
      custom({WorkStep::work(WorkActivity::edit, 10), WorkStep{WorkStep::Kind::work, std::nullopt, 10, {}},
              WorkStep::work(WorkActivity::other, 10, "  mine ")},
             1, " inbox ")
          .clamped();
  ASSERT_TRUE(flow);
  EXPECT_EQ(flow->customSteps[0], WorkStep::work(WorkActivity::write, 10));
  EXPECT_EQ(flow->customSteps[1], WorkStep::work(WorkActivity::other, 10, "inbox"));
  EXPECT_EQ(flow->customSteps[2].label, "mine");
  EXPECT_EQ(flow->label, std::nullopt);
  EXPECT_EQ(flow->activity, WorkActivity::write);
}

TEST(WorkFlowTest, UnclampedCustomStepsStopAtTheCap) {
  EXPECT_EQ(minutesOf(custom({WorkStep::work(WorkActivity::code, 500)}, 3).steps()), (std::vector<std::int64_t>{480}));
  const auto steps = custom({WorkStep::work(WorkActivity::code, 25), WorkStep::rest(5)}, 20).steps();
  EXPECT_EQ(steps.size(), 32u);
  EXPECT_EQ(totalMinutes(steps), 480);
  const auto huge = custom({WorkStep::work(WorkActivity::code, 1)}, std::numeric_limits<std::int64_t>::max()).steps();
  EXPECT_EQ(huge.size(), 480u);
  const auto labelled = custom({WorkStep::work(WorkActivity::other, 5)}, 1, "notes").steps();
  EXPECT_EQ(labelled[0].label, "notes");
}

TEST(WorkFlowTest, TitlesAndTexts) {
  EXPECT_EQ(WorkFlow::defaultFlow().shortTitle(), "Classic 25/5 \u00D7 4");
  EXPECT_EQ(WorkFlow::writing().shortTitle(), "Writing 12 + 8");
  EXPECT_EQ(custom({}, 1).shortTitle(), "Custom, 0 steps");
  EXPECT_EQ(custom(std::vector<WorkStep>(4, WorkStep::rest(1)), 1).shortTitle(), "Custom, 4 steps");
  EXPECT_EQ(custom({WorkStep::work(WorkActivity::write, 25)}, 1).shortTitle(), "Write 25");
  EXPECT_EQ(custom({WorkStep::work(WorkActivity::write, 25), WorkStep::rest(5)}, 1).shortTitle(), "Write 25 + Break 5");

  EXPECT_EQ((WorkFlow{WorkPlan::classic, WorkActivity::write, std::nullopt, {}, 1}).detailText(),
            "Write 25 min, then Break 5 min, 4 rounds");
  EXPECT_EQ(WorkFlow::writing().detailText(), "Write 12 min, then Edit 8 min");
  EXPECT_EQ(custom({WorkStep::work(WorkActivity::read, 30)}, 1).detailText(), "Read 30 min");
  EXPECT_EQ(custom({WorkStep::work(WorkActivity::read, 30)}, 3).detailText(), "Read 30 min, 3 rounds");

  const WorkFlow flow = custom({}, 1);
  const WorkStep noActivity{WorkStep::Kind::work, std::nullopt, 5, {}};
  EXPECT_EQ(flow.tileName(noActivity), "Break");
  EXPECT_EQ(flow.stepName(noActivity), "rest");
  EXPECT_EQ(flow.tileName(WorkStep::work(WorkActivity::tidy, 5)), "Tidy up");
  EXPECT_EQ(flow.stepName(WorkStep::work(WorkActivity::tidy, 5)), "tidy up");
  EXPECT_EQ(flow.tileName(WorkStep::work(WorkActivity::other, 5)), "Your own");
  EXPECT_EQ(flow.stepName(WorkStep::work(WorkActivity::other, 5)), "your own");
  EXPECT_EQ(flow.stepName(WorkStep::work(WorkActivity::other, 5, "Deep Work")), "Deep Work");

  for (const auto& [minutes, text] : std::vector<std::pair<std::int64_t, std::string>>{
           {25, "25 min"}, {60, "1 h"}, {95, "1 h 35 min"}, {-59, "-59 min"}, {0, "0 min"}, {-61, "-1 h -1 min"}}) {
    EXPECT_EQ(WorkFlow::durationText(minutes), text);
  }
}

TEST(WorkFlowTest, PrimaryActivityAndPlannedEnd) {
  EXPECT_EQ(WorkFlow::writing().primaryActivity(), WorkActivity::write);
  EXPECT_EQ(custom({WorkStep::rest(5), WorkStep{WorkStep::Kind::work, std::nullopt, 5, {}}}, 1).primaryActivity(),
            WorkActivity::other);
  EXPECT_EQ(custom({WorkStep::rest(5), WorkStep::work(WorkActivity::read, 5)}, 1).primaryActivity(),
            WorkActivity::read);
  EXPECT_EQ(custom({}, 1).primaryActivity(), WorkActivity::other);
  EXPECT_EQ(WorkFlow::defaultFlow().plannedEnd(1000), 1000 + 115 * 60);
}

TEST(WorkFlowTest, MascotInputsAndActionNames) {
  EXPECT_EQ(reactionInput(WorkActivity::tidy), "action::tidyUp");
  EXPECT_EQ(reactionInput(WorkActivity::other), "behavior::focus");
  for (const auto& [text, name] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"Write my essay", "writeMyEssay"},
           {"Caf\u00e9 notes", "cafeNotes"},
           {"3D print", "do3dPrint"},
           {"?!. ,", std::nullopt},
           {"\u041F\u0440\u0438\u0432\u0435\u0442", "privet"},
           {std::string(60, 'a'), std::string(48, 'a')}}) {
    EXPECT_EQ(ownWordsActionName(text), name) << text;
  }
  EXPECT_EQ(WorkStep::rest(5).ownAction(), std::nullopt);
  EXPECT_EQ((WorkStep{WorkStep::Kind::work, WorkActivity::write, 5, "label"}).ownAction(), std::nullopt);
  EXPECT_EQ(WorkStep::work(WorkActivity::other, 5, "deep work").ownAction(), "deepWork");
  EXPECT_EQ(WorkStep::work(WorkActivity::write, 5, "dropped").label, std::nullopt);
}

TEST(WorkFlowTest, JsonRoundTripAndStrictReading) {
  const WorkFlow flow = custom({WorkStep::work(WorkActivity::other, 10, "mine"), WorkStep::rest(5)}, 2, "x");
  EXPECT_EQ(nlohmann::json(flow).get<WorkFlow>(), flow);
  EXPECT_EQ(nlohmann::json(WorkStep::rest(5)).dump(), R"({"kind":"rest","minutes":5})");

  const auto base =
      nlohmann::json::parse(R"({"plan":"classic","activity":"code","customSteps":[],"repeatCount":1,"x":1})");
  EXPECT_EQ(base.get<WorkFlow>(), WorkFlow::defaultFlow());
  for (const char* broken :
       {R"({"plan":"pomodoro","activity":"code","customSteps":[],"repeatCount":1})",
        R"({"activity":"code","customSteps":[],"repeatCount":1})",
        R"({"plan":"classic","activity":"code","customSteps":[],"repeatCount":1.5})",
        R"({"plan":"classic","activity":"code","customSteps":[{"kind":"nap","minutes":1}],"repeatCount":1})",
        R"({"plan":"classic","activity":"code","customSteps":{},"repeatCount":1})"}) {
    EXPECT_THROW(nlohmann::json::parse(broken).get<WorkFlow>(), platform::DecodingError) << broken;
  }
  EXPECT_EQ(nlohmann::json::parse(R"({"kind":"work","minutes":3})").get<WorkStep>().activity, std::nullopt);
}

}  // namespace
}  // namespace tovix::apps

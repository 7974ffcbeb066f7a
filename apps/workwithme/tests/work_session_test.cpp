#include "apps/workwithme/work_session.h"

#include <gtest/gtest.h>

#include "platform/json_reader.h"
#include "apps/workwithme/tests/sample_sessions.h"

namespace tovix::apps {
namespace {

using testing::T;
using testing::kMin;
using testing::classic;
using testing::writing;

using Step = WorkSessionPosition::Step;
using Finished = WorkSessionPosition::Finished;

TEST(WorkSessionTest, PositionOnTheClock) {
  const WorkSession session = classic();
  struct Case {
    double at;
    WorkSessionPosition expected;
  };
  const std::vector<Case> cases = {
      {24 * kMin + 59, {Step{0, T, T + 25 * kMin}}},
      {25 * kMin, {Step{1, T + 25 * kMin, T + 30 * kMin}}},
      {114 * kMin, {Step{6, T + 90 * kMin, T + 115 * kMin}}},
      {115 * kMin, {Finished{T + 115 * kMin}}},
      {-10, {Step{0, T, T + 25 * kMin}}},
  };
  for (const Case& c : cases) EXPECT_EQ(session.position(T + c.at), c.expected) << c.at;
  EXPECT_EQ(WorkSession{}.position(T), (WorkSessionPosition{Finished{0}}));
}

TEST(WorkSessionTest, PausesShiftTheStepAndResumeFoldsThemIn) {
  WorkSession paused = classic();
  paused.pausedAt = T + 10 * kMin;
  EXPECT_EQ(paused.position(T + 40 * kMin), (WorkSessionPosition{Step{0, T + 30 * kMin, T + 55 * kMin}}));

  const WorkSession resumed = paused.resumed(T + 40 * kMin);
  EXPECT_EQ(resumed.pausedSeconds, 1800);
  EXPECT_EQ(resumed.pausedAt, std::nullopt);
  EXPECT_EQ(resumed.position(T + 54 * kMin), (WorkSessionPosition{Step{0, T + 30 * kMin, T + 55 * kMin}}));

  EXPECT_EQ(resumed.resumed(T + 60 * kMin), resumed);
  EXPECT_EQ(paused.resumed(T + 5 * kMin).pausedSeconds, 0);
}

TEST(WorkSessionTest, SkippingJumpsToTheStepEnd) {
  const WorkSession skipped = classic().skippingCurrentStep(T + 10 * kMin);
  EXPECT_EQ(skipped.skippedSeconds, 900);
  EXPECT_EQ(skipped.position(T + 10 * kMin), (WorkSessionPosition{Step{1, T + 10 * kMin, T + 15 * kMin}}));

  WorkSession paused = classic();
  paused.pausedAt = T + 10 * kMin;
  const WorkSession pausedSkip = paused.skippingCurrentStep(T + 20 * kMin);
  EXPECT_EQ(pausedSkip.pausedAt, T + 10 * kMin);
  EXPECT_EQ(pausedSkip.position(T + 20 * kMin).step()->index, 1);

  const WorkSession finished = classic();
  EXPECT_EQ(finished.skippingCurrentStep(T + 200 * kMin), finished);
}

TEST(WorkSessionTest, Texts) {
  const WorkSession c = classic();
  const WorkSession w = writing();
  EXPECT_EQ(c.progressText(0), "Round 1 of 4");
  EXPECT_EQ(c.progressText(1), "Round 1 of 4");
  EXPECT_EQ(c.progressText(6), "Round 4 of 4");
  EXPECT_EQ(c.progressText(7), "");
  EXPECT_EQ(w.progressText(1), "Step 2 of 2");
  EXPECT_EQ(c.nextText(0), "Next: rest 5 min");
  EXPECT_EQ(c.nextText(6), "Last round");
  EXPECT_EQ(c.nextText(-5), "Last round");
  EXPECT_EQ(w.nextText(0), "Next: edit 8 min");
  EXPECT_EQ(w.nextText(1), "Last step");
  EXPECT_TRUE(w.isRestTone(1));
  EXPECT_FALSE(w.isRestTone(0));
  EXPECT_FALSE(w.isRestTone(-1));
  EXPECT_TRUE(c.isRestTone(1));
  EXPECT_EQ(c.workStepCount(), 4);
}

TEST(WorkSessionTest, JsonRoundTripAndOptionalFields) {
  WorkSession session = classic();
  session.pausedAt = T + 1.25;
  session.skippedSeconds = 3.5;
  EXPECT_EQ(workSessionFromJson(workSessionJson(session)), session);

  nlohmann::json json = workSessionJson(classic());
  EXPECT_FALSE(json.contains("pausedSeconds"));
  EXPECT_EQ(workSessionFromJson(json).position(T + 26 * kMin).step()->index, 1);
  for (const char* key : {"id", "flow", "steps", "startedAt", "announcedStepIndex"}) {
    nlohmann::json broken = json;
    broken.erase(key);
    EXPECT_THROW(workSessionFromJson(broken), platform::DecodingError) << key;
  }
  json["id"] = "not-a-uuid";
  EXPECT_THROW(workSessionFromJson(json), platform::DecodingError);
}

}  // namespace
}  // namespace tovix::apps

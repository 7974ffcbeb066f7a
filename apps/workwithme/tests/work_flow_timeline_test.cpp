#include "apps/workwithme/work_flow_timeline.h"

#include <gtest/gtest.h>
#include "apps/workwithme/tests/sample_sessions.h"

namespace tovix::apps {
namespace {

using testing::T;
using testing::kMin;
using testing::classic;
using testing::writing;

using State = WorkFlowTimeline::Tile::State;

TEST(WorkFlowTimelineTest, ClassicInTheFirstRest) {
  const WorkFlowTimeline timeline = WorkFlowTimeline::make(classic(), T + 27 * kMin);
  ASSERT_EQ(timeline.rounds.size(), 4u);
  std::vector<std::size_t> sizes;
  for (const auto& round : timeline.rounds) sizes.push_back(round.tiles.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 2, 1}));
  EXPECT_TRUE(timeline.rounds[0].isCurrent);
  EXPECT_EQ(timeline.rounds[0].tiles[0].state, State::done);
  EXPECT_EQ(timeline.current->id, 1);
  EXPECT_EQ(timeline.current->name, "Break");
  EXPECT_NEAR(timeline.progress, 0.4, 1e-9);
  EXPECT_EQ(timeline.upNext->id, 2);
  EXPECT_EQ(timeline.upNext->state, State::upcoming);
  EXPECT_EQ(timeline.roundText, "Round 1 of 4");
  EXPECT_EQ(timeline.remaining, 180);
  EXPECT_EQ(timeline.endsAt, T + 115 * kMin);
}

TEST(WorkFlowTimelineTest, FinishedPausedAndOtherPlans) {
  const WorkFlowTimeline done = WorkFlowTimeline::make(classic(), T + 200 * kMin);
  EXPECT_EQ(done.current, std::nullopt);
  EXPECT_EQ(done.upNext, std::nullopt);
  EXPECT_EQ(done.remaining, std::nullopt);
  EXPECT_EQ(done.roundText, std::nullopt);
  EXPECT_EQ(done.progress, 0);
  EXPECT_EQ(done.endsAt, T + 115 * kMin);
  for (const auto& round : done.rounds) EXPECT_FALSE(round.isCurrent);

  WorkSession paused = classic();
  paused.pausedAt = T + 10 * kMin;
  const WorkFlowTimeline p = WorkFlowTimeline::make(paused, T + 40 * kMin);
  EXPECT_TRUE(p.isPaused);
  EXPECT_NEAR(p.progress, 0.4, 1e-9);
  EXPECT_EQ(p.current->startsAt, T + 30 * kMin);
  EXPECT_EQ(p.remaining, 900);
  EXPECT_EQ(p.endsAt, T + 145 * kMin);

  const WorkFlowTimeline w = WorkFlowTimeline::make(writing(), T + 15 * kMin);
  ASSERT_EQ(w.rounds.size(), 1u);
  EXPECT_EQ(w.rounds[0].title, "Round 1");
  EXPECT_EQ(w.roundText, std::nullopt);
  EXPECT_EQ(w.upNext, std::nullopt);
  EXPECT_TRUE(w.current);

  const WorkFlow custom{
      WorkPlan::custom,
      WorkActivity::write,
      std::nullopt,
      {WorkStep::work(WorkActivity::other, 10), WorkStep::rest(5), WorkStep::work(WorkActivity::read, 10)},
      2};
  const WorkSession c = WorkSession::begin(platform::Uuid::random(), custom, T);
  const WorkFlowTimeline ct = WorkFlowTimeline::make(c, T + 36 * kMin);
  EXPECT_EQ(ct.rounds.size(), 2u);
  EXPECT_EQ(ct.current->id, 4);
  EXPECT_EQ(ct.roundText, "Round 2 of 2");
  EXPECT_EQ(ct.rounds[0].tiles[0].name, "Your own");
  EXPECT_EQ(ct.rounds[0].tiles[0].ownWords, std::nullopt);
}

}  // namespace
}  // namespace tovix::apps

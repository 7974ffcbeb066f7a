#include "diagnostics/app_health_probe_race.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "diagnostics/tests/app_health_store_fixture.h"

namespace tovix::diagnostics {
namespace {

using Reason = AppHealthRefreshReason;
using Status = SystemAppOverviewStatus;

TEST_F(AppHealthStoreTest, AProbeThatDoesNotAnswerInTimeIsAnsweredByTheTimeout) {
  store->refresh({"codex"}, Reason::manual);
  answerProbes();

  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);
  loop.advance(1.9);
  EXPECT_EQ(snapshot("codex").phase, AppHealthPhase::checking);
  loop.advance(0.1);

  EXPECT_EQ(snapshot("codex"), (AppHealthSnapshot{.appId = "codex",
                                                  .status = Status::disconnected,
                                                  .phase = AppHealthPhase::timedOut,
                                                  .checkedAt = kStart + 2,
                                                  .duration = 2.0,
                                                  .reason = Reason::appsTabOpened,
                                                  .diagnostics = {{"timeout_seconds", "2.0"}}}));
  EXPECT_EQ(snapshot("claude-code").status, Status::ready);
  EXPECT_EQ(snapshot("claude-code").phase, AppHealthPhase::timedOut);
  EXPECT_THAT(marks(), ::testing::Contains("app_health.probe.end app_id=codex duration_ms=2000 phase=timed_out "
                                           "reason=appsTabOpened status=disconnected"));
  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0], (AppHealthRefreshSummary{.reason = Reason::appsTabOpened,
                                                             .appCount = 2,
                                                             .probeCount = 2,
                                                             .completionDuration = 2.0,
                                                             .maxProbeDuration = 2.0,
                                                             .slowestAppId = "claude-code",
                                                             .readyAppIds = {"claude-code"},
                                                             .disconnectedAppIds = {"codex"},
                                                             .timedOutAppIds = {"claude-code", "codex"}}));

  // The probes answer late: nothing changes and nothing is marked.
  const auto revision = store->revision();
  const auto marked = marks().size();
  answerProbes();
  EXPECT_EQ(store->revision(), revision);
  EXPECT_EQ(marks().size(), marked);
  EXPECT_EQ(snapshot("codex").phase, AppHealthPhase::timedOut);
  EXPECT_EQ(recorder->summaries.size(), 1u);
}

TEST_F(AppHealthStoreTest, ANegativeTimeoutAnswersAtOnce) {
  store = makeStore(-1);
  store->refresh({"codex"}, Reason::manual);
  loop.advance(0);

  EXPECT_EQ(snapshot("codex").phase, AppHealthPhase::timedOut);
  EXPECT_EQ(snapshot("codex").duration, 0.0);
  EXPECT_EQ(snapshot("codex").diagnostics, (AppHealthSnapshot::Diagnostics{{"timeout_seconds", "0.0"}}));
}

TEST_F(AppHealthStoreTest, AProbeThatThrowsIsReportedAsFailedWithoutItsMessage) {
  claude->answer = [](Reason) -> AppHealthSnapshot { throw std::runtime_error("token=s3cr3t in /home/ann/x"); };
  store->refresh({"claude-code"}, Reason::manual);
  answerProbes();
  claude->answer = [](Reason) -> AppHealthSnapshot { throw 7; };
  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);
  loop.advance(0.5);
  answerProbes();

  EXPECT_EQ(snapshot("claude-code"), (AppHealthSnapshot{.appId = "claude-code",
                                                        .status = Status::ready,
                                                        .phase = AppHealthPhase::failed,
                                                        .checkedAt = kStart + 0.5,
                                                        .duration = 0.5,
                                                        .reason = Reason::appsTabOpened,
                                                        .diagnostics = {{"state", "probe_failed"}}}));
  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0].failedAppIds, (std::vector<std::string>{"claude-code"}));
  EXPECT_THAT(marks(), ::testing::Contains(::testing::HasSubstr("failed_count=1")));
  EXPECT_THAT(marks(), ::testing::Contains("app_health.probe.end app_id=claude-code duration_ms=500 phase=failed "
                                           "reason=appsTabOpened status=ready"));
  EXPECT_FALSE(log.contains("s3cr3t"));
  EXPECT_FALSE(log.contains("/home/ann"));
}

TEST_F(AppHealthStoreTest, AnAnswerIsFiledUnderTheProbesOwnApp) {
  codex->answer = answering("claude-code", Status::unavailable);
  store->refresh({"codex"}, Reason::manual);
  answerProbes();

  EXPECT_EQ(store->overviewStatus("codex"), Status::unavailable);
  EXPECT_EQ(store->overviewStatus("claude-code"), std::nullopt);
}

TEST_F(AppHealthStoreTest, RunsThatEndAfterTheStoreIsGoneDoNothing) {
  store->refresh({"claude-code"}, Reason::manual);
  store->refresh({"codex"}, Reason::manual);
  background.run(0);
  store.reset();

  loop.runPending();
  loop.advance(5);
  background.runAll();
  loop.runPending();
  EXPECT_EQ(countMarks("app_health.probe.end"), 0u);
  EXPECT_EQ(claude->reasons.size(), 1u);
}

}  // namespace
}  // namespace tovix::diagnostics

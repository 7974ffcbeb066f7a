#include "diagnostics/app_health_snapshot_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "diagnostics/tests/app_health_store_fixture.h"

namespace tovix::diagnostics {
namespace {

using Marks = std::vector<std::string>;
using Reason = AppHealthRefreshReason;
using Status = SystemAppOverviewStatus;

TEST_F(AppHealthStoreTest, PrimingSeedsEachAppOnceAndSkipsTheSystemApps) {
  int changes = 0;
  auto connection = store->observe([&] { ++changes; });

  store->prime({{"claude-code"}, {"water"}, {"updates", true}, {"claude-code"}});

  EXPECT_EQ(snapshot("claude-code"), (AppHealthSnapshot{.appId = "claude-code",
                                                        .status = Status::ready,
                                                        .phase = AppHealthPhase::unknown,
                                                        .diagnostics = {{"state", "not_checked"}}}));
  EXPECT_EQ(snapshot("water"), (AppHealthSnapshot{.appId = "water",
                                                  .status = Status::connected,
                                                  .phase = AppHealthPhase::succeeded,
                                                  .checkedAt = kStart,
                                                  .duration = 0.0,
                                                  .diagnostics = {{"probe", "static"}}}));
  EXPECT_EQ(store->snapshotsById().size(), 2u);
  EXPECT_EQ(store->overviewStatus("claude-code"), Status::ready);
  EXPECT_EQ(store->overviewStatus("updates"), std::nullopt);
  EXPECT_EQ(store->overviewStatus("codex"), std::nullopt);
  EXPECT_EQ(store->revision(), 1u);
  EXPECT_EQ(changes, 1);

  store->prime({{"claude-code"}, {"water"}});
  EXPECT_EQ(store->revision(), 1u);
  EXPECT_EQ(changes, 1);
}

TEST_F(AppHealthStoreTest, WhileAProbeRunsTheAppKeepsItsStatusThenShowsTheAnswer) {
  store->prime({{"codex"}});
  store->refresh({"codex"}, Reason::detailOpened);
  EXPECT_EQ(snapshot("codex"), (AppHealthSnapshot{.appId = "codex",
                                                  .status = Status::ready,
                                                  .phase = AppHealthPhase::checking,
                                                  .reason = Reason::detailOpened,
                                                  .diagnostics = {{"state", "probe_in_flight"}}}));
  answerProbes();
  EXPECT_EQ(store->overviewStatus("codex"), Status::disconnected);

  codex->answer = answering("codex", Status::connected);
  loop.advance(1);
  store->refresh({"codex"}, Reason::installActionCompleted);
  EXPECT_EQ(snapshot("codex").phase, AppHealthPhase::checking);
  EXPECT_EQ(store->overviewStatus("codex"), Status::disconnected);

  answerProbes();
  EXPECT_EQ(snapshot("codex"), (AppHealthSnapshot{.appId = "codex",
                                                  .status = Status::connected,
                                                  .phase = AppHealthPhase::succeeded,
                                                  .checkedAt = kStart + 1,
                                                  .duration = 0.25,
                                                  .reason = Reason::installActionCompleted,
                                                  .diagnostics = {{"hook_registered", "true"}}}));
  EXPECT_EQ(codex->reasons, (std::vector{Reason::detailOpened, Reason::installActionCompleted}));
  // Seed, then checking and the answer twice.
  EXPECT_EQ(store->revision(), 5u);
  // An answer in time stops its timeout.
  EXPECT_EQ(loop.activeTimers(), 0u);
  EXPECT_EQ(marks(), (Marks{
                         "app_health.probe.begin app_id=codex reason=detailOpened",
                         "app_health.probe.end app_id=codex duration_ms=250 phase=succeeded reason=detailOpened "
                         "status=disconnected",
                         "app_health.probe.begin app_id=codex reason=installActionCompleted",
                         "app_health.probe.end app_id=codex duration_ms=250 phase=succeeded "
                         "reason=installActionCompleted status=connected",
                     }));
}

TEST_F(AppHealthStoreTest, AListRefreshProbesEachAppOnceInOrderAndRecordsOneSummary) {
  codex->answer = answering("codex", Status::disconnected, 0.75);

  store->refresh({"codex", "water", "codex", "claude-code"}, Reason::appsTabOpened);
  EXPECT_EQ(background.size(), 2u);
  loop.advance(0.5);
  answerProbes();

  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0], (AppHealthRefreshSummary{.reason = Reason::appsTabOpened,
                                                             .appCount = 3,
                                                             .probeCount = 2,
                                                             .completionDuration = 0.5,
                                                             .maxProbeDuration = 0.75,
                                                             .slowestAppId = "codex",
                                                             .connectedAppIds = {"claude-code", "water"},
                                                             .disconnectedAppIds = {"codex"}}));
  EXPECT_EQ(marks(), (Marks{
                         "app_health.probe.begin app_id=claude-code reason=appsTabOpened",
                         "app_health.probe.begin app_id=codex reason=appsTabOpened",
                         "app_health.probe.static app_id=water reason=appsTabOpened status=connected",
                         "app_health.probe.end app_id=claude-code duration_ms=250 phase=succeeded "
                         "reason=appsTabOpened status=connected",
                         "app_health.probe.end app_id=codex duration_ms=750 phase=succeeded reason=appsTabOpened "
                         "status=disconnected",
                         "app_health.refresh.summary app_count=3 failed_count=0 max_probe_duration_ms=750 "
                         "probe_count=2 reason=appsTabOpened slowest_app_id=codex timed_out_count=0 "
                         "unavailable_count=0",
                     }));
}

TEST_F(AppHealthStoreTest, ARefreshOfStaticAppsOnlyIsSummedUpAtOnce) {
  store->refresh({"water", "break", "water"}, Reason::appsTabOpened);

  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0], (AppHealthRefreshSummary{.reason = Reason::appsTabOpened,
                                                             .appCount = 2,
                                                             .probeCount = 0,
                                                             .slowestAppId = "break",
                                                             .connectedAppIds = {"break", "water"}}));
  EXPECT_EQ(snapshot("water"), AppHealthSnapshot::staticResult("water", kStart, Reason::appsTabOpened));
  EXPECT_EQ(marks(), (Marks{
                         "app_health.probe.static app_id=break reason=appsTabOpened status=connected",
                         "app_health.probe.static app_id=water reason=appsTabOpened status=connected",
                         "app_health.refresh.summary app_count=2 failed_count=0 max_probe_duration_ms=0 "
                         "probe_count=0 reason=appsTabOpened slowest_app_id=break timed_out_count=0 "
                         "unavailable_count=0",
                     }));
  EXPECT_EQ(store->revision(), 2u);

  // Only a snapshot that differs is published.
  store->refresh({"water"}, Reason::manual);
  store->refresh({"water"}, Reason::manual);
  EXPECT_EQ(store->revision(), 3u);
}

TEST_F(AppHealthStoreTest, OnlyANonEmptyListRefreshIsSummedUp) {
  for (const auto reason : {Reason::appLaunch, Reason::detailOpened, Reason::installActionCompleted, Reason::manual}) {
    store->refresh({"claude-code", "water"}, reason);
    answerProbes();
  }
  store->refresh({}, Reason::appsTabOpened);

  EXPECT_TRUE(recorder->summaries.empty());
  EXPECT_EQ(countMarks("app_health.refresh.summary"), 0u);
  EXPECT_EQ(claude->reasons.size(), 4u);
}

TEST_F(AppHealthStoreTest, ASecondListRefreshOvertakesTheFirstAndOnlyItsSummaryIsRecorded) {
  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);
  loop.advance(0.5);
  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);

  // The newer runs answer first.
  background.run(2);
  background.run(2);
  loop.runPending();
  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0].completionDuration, 0.0);
  EXPECT_EQ(recorder->summaries[0].connectedAppIds, (std::vector<std::string>{"claude-code"}));

  // The older runs answer late, with something else.
  claude->answer = answering("claude-code", Status::unavailable);
  codex->answer = answering("codex", Status::unavailable);
  answerProbes();
  EXPECT_EQ(store->overviewStatus("claude-code"), Status::connected);
  EXPECT_EQ(store->overviewStatus("codex"), Status::disconnected);
  EXPECT_EQ(recorder->summaries.size(), 1u);

  const auto all = marks();
  EXPECT_THAT(all, ::testing::Contains(::testing::MatchesRegex(
                       "app_health\\.refresh\\.stale_summary app_id=claude-code batch_id=[0-9A-F-]{36}")));
  EXPECT_EQ(countMarks("app_health.refresh.stale_summary"), 1u);
  EXPECT_THAT(all, ::testing::Contains("app_health.probe.stale_result app_id=claude-code phase=succeeded"));
  EXPECT_THAT(all, ::testing::Contains("app_health.probe.stale_result app_id=codex phase=succeeded"));
  EXPECT_EQ(countMarks("app_health.refresh.summary"), 1u);
}

TEST_F(AppHealthStoreTest, ARefreshOfOneAgentDropsTheListSummaryStillWaitingForIt) {
  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);
  store->refresh({"codex"}, Reason::detailOpened);
  answerProbes();

  EXPECT_TRUE(recorder->summaries.empty());
  EXPECT_EQ(countMarks("app_health.refresh.summary"), 0u);
  EXPECT_EQ(countMarks("app_health.refresh.stale_summary"), 1u);
  EXPECT_THAT(marks(), ::testing::Contains("app_health.probe.stale_result app_id=codex phase=succeeded"));
  EXPECT_EQ(snapshot("codex").reason, Reason::detailOpened);
}

TEST_F(AppHealthStoreTest, AListSummaryKeepsAResultItAlreadyHas) {
  store->refresh({"claude-code", "codex"}, Reason::appsTabOpened);
  background.run(0);
  loop.runPending();

  claude->answer = answering("claude-code", Status::disconnected);
  store->refresh({"claude-code"}, Reason::detailOpened);
  answerProbes();

  ASSERT_EQ(recorder->summaries.size(), 1u);
  EXPECT_EQ(recorder->summaries[0].connectedAppIds, (std::vector<std::string>{"claude-code"}));
  EXPECT_EQ(countMarks("app_health.refresh.stale_summary"), 0u);
  EXPECT_EQ(store->overviewStatus("claude-code"), Status::disconnected);
}

TEST_F(AppHealthStoreTest, WithTheRecorderGoneTheSummaryIsOnlyMarked) {
  recorder.reset();
  store->refresh({"water"}, Reason::appsTabOpened);

  EXPECT_EQ(countMarks("app_health.refresh.summary"), 1u);
}

}  // namespace
}  // namespace tovix::diagnostics

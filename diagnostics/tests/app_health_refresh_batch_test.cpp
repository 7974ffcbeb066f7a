#include "diagnostics/app_health_refresh_batch.h"

#include <gtest/gtest.h>

namespace tovix::diagnostics {
namespace {

using Phase = AppHealthPhase;
using Status = SystemAppOverviewStatus;

AppHealthSnapshot result(std::string appId, Status status, Phase phase, std::optional<platform::Date> checkedAt,
                         std::optional<double> duration) {
  return {.appId = std::move(appId), .status = status, .phase = phase, .checkedAt = checkedAt, .duration = duration};
}

AppHealthRefreshBatch batchOf(const std::vector<AppHealthSnapshot>& snapshots, std::size_t probed) {
  AppHealthRefreshBatch batch{.reason = AppHealthRefreshReason::appsTabOpened, .requestedAt = 100};
  for (const auto& snapshot : snapshots) {
    batch.appIds.push_back(snapshot.appId);
    if (batch.expectedGenerationsById.size() < probed) batch.expectedGenerationsById.emplace(snapshot.appId, 1);
    batch.snapshotsById.emplace(snapshot.appId, snapshot);
  }
  return batch;
}

TEST(AppHealthRefreshBatchTest, SummaryGroupsTheAppsAndNamesTheFirstOfTheSlowest) {
  const auto batch = batchOf({result("a", Status::ready, Phase::timedOut, 102, 2.0),
                              result("b", Status::unavailable, Phase::succeeded, 101, 2.0),
                              result("c", Status::disconnected, Phase::failed, 102.5, 0.5),
                              result("d", Status::connected, Phase::succeeded, 100, 0.0),
                              result("e", Status::ready, Phase::succeeded, 101, 1.0)},
                             3);

  EXPECT_EQ(batch.summary(500), (AppHealthRefreshSummary{.reason = AppHealthRefreshReason::appsTabOpened,
                                                         .appCount = 5,
                                                         .probeCount = 3,
                                                         .completionDuration = 2.5,
                                                         .maxProbeDuration = 2.0,
                                                         .slowestAppId = "a",
                                                         .connectedAppIds = {"d"},
                                                         .readyAppIds = {"a", "e"},
                                                         .disconnectedAppIds = {"c"},
                                                         .unavailableAppIds = {"b"},
                                                         .timedOutAppIds = {"a"},
                                                         .failedAppIds = {"c"}}));
}

TEST(AppHealthRefreshBatchTest, WithoutTimesOrDurationsTheSummaryMeasuresToNow) {
  const auto batch = batchOf({result("a", Status::ready, Phase::unknown, std::nullopt, std::nullopt)}, 1);
  const auto summary = batch.summary(103);

  EXPECT_EQ(summary.completionDuration, 3.0);
  EXPECT_EQ(summary.maxProbeDuration, 0.0);
  EXPECT_EQ(summary.slowestAppId, std::nullopt);
}

TEST(AppHealthRefreshBatchTest, IsCompleteOnceEveryAppHasItsResult) {
  auto batch = batchOf({result("a", Status::ready, Phase::succeeded, 101, 1.0)}, 1);
  batch.appIds.push_back("b");
  EXPECT_FALSE(batch.isComplete());
  batch.snapshotsById.emplace("b", result("b", Status::ready, Phase::succeeded, 101, 1.0));
  EXPECT_TRUE(batch.isComplete());
}

}  // namespace
}  // namespace tovix::diagnostics

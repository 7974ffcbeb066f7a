#include "diagnostics/analytics_app_health_recorder.h"

#include <gtest/gtest.h>

#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

TEST_F(AnalyticsServiceTest, AnAppHealthSummaryIsSentWithItsEighteenProperties) {
  AnalyticsAppHealthRecorder recorder(analytics);
  recorder.recordAppHealthRefresh({.reason = AppHealthRefreshReason::appsTabOpened,
                                   .appCount = 4,
                                   .probeCount = 3,
                                   .completionDuration = 2.0019,
                                   .maxProbeDuration = 1.9996,
                                   .slowestAppId = "codex",
                                   .connectedAppIds = {"claude-code", "water"},
                                   .unavailableAppIds = {"cursor"},
                                   .timedOutAppIds = {"codex"}});
  recorder.recordAppHealthRefresh({.reason = AppHealthRefreshReason::appsTabOpened, .appCount = 1});

  const auto sent = sink.propertiesOf("desktop_app_health_refresh");
  ASSERT_EQ(sent.size(), 2u);
  const auto none = AnalyticsProperties::array();
  const AnalyticsProperties expected = {{"reason", "appsTabOpened"},
                                        {"app_count", 4},
                                        {"probe_count", 3},
                                        {"completion_duration_ms", 2001},
                                        {"max_probe_duration_ms", 1999},
                                        {"slowest_app_id", "codex"},
                                        {"connected_app_ids", {"claude-code", "water"}},
                                        {"ready_app_ids", none},
                                        {"disconnected_app_ids", none},
                                        {"unavailable_app_ids", AnalyticsProperties::array({"cursor"})},
                                        {"timed_out_app_ids", AnalyticsProperties::array({"codex"})},
                                        {"failed_app_ids", none},
                                        {"connected_count", 2},
                                        {"ready_count", 0},
                                        {"disconnected_count", 0},
                                        {"unavailable_count", 1},
                                        {"timed_out_count", 1},
                                        {"failed_count", 0}};
  ASSERT_EQ(expected.size(), 18u);
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent[0].at(key), value) << key;
  EXPECT_EQ(sent[1].at("slowest_app_id"), "none");
}

}  // namespace
}  // namespace tovix::diagnostics

// The pipeline wired as its owner wires it: arbiter -> composer -> input
// channel -> event bus, reporting to analytics.
#include <gtest/gtest.h>

#include "diagnostics/analytics_service.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "mascot/behavior/pipeline/mascot_input_arbiter.h"
#include "mascot/behavior/pipeline/mascot_input_channel.h"
#include "mascot/behavior/pipeline/mascot_performance_composer.h"
#include "mascot/behavior/testing/requests.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

using M = MascotInputMode;

class MascotPipelineTest : public ::testing::Test {
 protected:
  MascotPipelineTest() {
    defaults.registerDefaults({{"analytics_enabled", true}});
    analytics.start();
    loop.runPending();
    bus.subscribe(MascotInputStage::resolved, std::nullopt,
                  [this](const MascotInput& input) { resolved.push_back(input); });
  }

  // The value of the last resolved input of that name.
  std::optional<ConditionValue> last(const std::string& name) const {
    for (auto input = resolved.rbegin(); input != resolved.rend(); ++input) {
      if (input->name == name) return input->value;
    }
    return std::nullopt;
  }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop;
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()}};

  std::set<std::string> unsupported = {"action::moonwalk"};
  std::function<bool(const std::string&)> supportsInput = [this](const std::string& name) {
    return !unsupported.contains(name);
  };
  std::vector<std::string> unplayable;
  std::vector<MascotInput> resolved;
  EventBus bus{MascotInputs([] { return std::map<std::string, std::int64_t>{}; })};
  MascotInputChannel channel{[this](const MascotInput& input) { bus.publish(input); }, supportsInput,
                             [this](const MascotRequestedInput& request) { unplayable.push_back(request.id); },
                             loop.clock(), &analytics};
  MascotPerformanceComposer composer{channel, [] { return nullptr; }, [] { return std::nullopt; }, supportsInput,
                                     loop.clock(), loop};
  MascotInputArbiter arbiter{composer, [] { return MascotAttentionGate::unowned(); },
                             MascotInputArbiter::defaultExpiryScheduler(loop), loop.clock(), &analytics};
};

TEST_F(MascotPipelineTest, RequestsReachTheBusAndAnalytics) {
  const auto now = loop.clock().now();
  auto working = testing::behaviorRequest("w", "app", MascotBehaviorFamily::working, M::background, 10);
  working.expiresAt = now + 5;
  arbiter.submit(working, now);
  EXPECT_EQ(last("behavior::working"), ConditionValue(true));

  arbiter.submit(testing::actionRequest("m", "other", "moonwalk", M::interrupt, 90), now);
  EXPECT_EQ(unplayable, std::vector<std::string>{"m"});
  EXPECT_EQ(last("behavior::working"), ConditionValue(true));  // the fallback

  loop.advance(5);
  EXPECT_EQ(last("behavior::working"), ConditionValue(false));
  EXPECT_EQ(last("behavior::rest"), ConditionValue(true));

  analytics.flushMascotUsage(loop.clock().now());
  const auto requested = sink.propertiesOf("desktop_mascot_requested");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0]["count"], 1);
  EXPECT_EQ(requested[0]["action_count"], 1);
  const auto resolutions = sink.propertiesOf("desktop_mascot_performance_resolved");
  ASSERT_EQ(resolutions.size(), 2u);  // once per outcome: fallback, then unsupported
  EXPECT_EQ(resolutions[0]["delivery_outcome"], "fallback");
  EXPECT_EQ(resolutions[0]["delivered_input"], "behavior::working");
  EXPECT_EQ(resolutions[1]["delivery_outcome"], "unsupported");
}

}  // namespace
}  // namespace tovix::mascot

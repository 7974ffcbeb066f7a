#include "apps/builtin/system_health_app.h"

#include <gtest/gtest.h>

#include "apps/builtin/tests/recording_host_context.h"

namespace tovix::apps {
namespace {

using Input = std::pair<const char*, mascot::ConditionValue>;

class SystemHealthAppTest : public ::testing::Test {
 protected:
  SystemHealthAppTest() { app.start(recorder.context()); }

  // The lines said for these inputs, in order.
  std::vector<std::string> say(std::initializer_list<Input> inputs) {
    const auto before = recorder.shown.size();
    for (const auto& [name, value] : inputs) app.onInput(name, value, recorder.context());
    std::vector<std::string> lines;
    for (auto line = recorder.shown.begin() + static_cast<std::ptrdiff_t>(before); line != recorder.shown.end();
         ++line) {
      lines.emplace_back(*line->props.at("text").stringValue());
    }
    return lines;
  }

  std::vector<diagnostics::AnalyticsProperties> alerts;
  SystemHealthSystemApp app{[this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& p) {
    EXPECT_EQ(event, diagnostics::AnalyticsEvent::systemHealthAlert);
    alerts.push_back(p);
  }};
  testing::RecordingHostContext recorder;
};

TEST_F(SystemHealthAppTest, SpeaksOnlyWhenAStateTurnsWorthSaying) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::initializer_list<Input> inputs;
    V lines;
  };
  const Case cases[] = {
      {"a slow discharge",
       {{"system::battery", 25.0}, {"system::battery", 19.0}, {"system::battery", 15.0}, {"system::battery", 9.0},
        {"system::battery", 5.0}},
       {"Battery is getting low.", "Battery is critical."}},
      {"charging in between", {{"system::isCharging", true}, {"system::isCharging", false}},
       {"Battery is critical."}},
      {"a sudden drop", {{"system::battery", 30.0}, {"system::battery", 8.0}, {"system::battery", 15.0}},
       {"Battery is critical."}},
      {"plugged in twice", {{"system::justPluggedIn", true}, {"system::justPluggedIn", 1.0}},
       {"Power is back.", "Power is back."}},
      {"unplugged below the low mark", {{"system::justUnplugged", true}, {"system::justUnplugged", false}},
       {"Unplugged.", "Battery is getting low."}},
      {"low power on, on, off, on",
       {{"system::lowPowerMode", true}, {"system::lowPowerMode", true}, {"system::lowPowerMode", false},
        {"system::lowPowerMode", true}},
       {"Low Power Mode is on.", "Low Power Mode is on."}},
      {"heat", {{"system::thermalState", 3.0}, {"system::thermalState", 2.0}, {"system::thermalState", 1.0},
                {"system::thermalState", 3.0}},
       {"Your Mac is running hot.", "Your Mac is running hot."}},
      {"an outage", {{"network::online", false}, {"network::wentOffline", true}, {"network::cameOnline", true}},
       {"You're offline.", "Back online."}},
      {"a VPN", {{"network::vpnActive", true}, {"network::vpnDisconnected", true}}, {}},
  };
  for (const auto& [what, inputs, lines] : cases) EXPECT_EQ(say(inputs), lines) << what;
}

TEST_F(SystemHealthAppTest, RecordsTheAlertBeforeSayingItsLine) {
  say({{"system::battery", 7.9}});
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], (diagnostics::AnalyticsProperties{
                          {"app_id", "system-health"}, {"alert", "battery_critical"}, {"is_charging", false},
                          {"battery_percent", 7}}));
  ASSERT_EQ(recorder.shown.size(), 1u);
  const auto& speech = recorder.shown[0];
  EXPECT_EQ(speech.surfaceId, "tovix.speech");
  EXPECT_EQ(speech.ttlSeconds, 8);
  EXPECT_EQ(speech.dedupeKey, "battery-critical");
  EXPECT_EQ(speech.props.at("mode").stringValue(), "interrupt");
  EXPECT_EQ(speech.props.at("behavior").stringValue(), "error");
  EXPECT_EQ(speech.props.at("priority").doubleValue(), 94);
  EXPECT_EQ(speech.props.at("typing").boolValue(), true);

  say({{"system::thermalState", true}, {"system::thermalState", 2.0}});
  EXPECT_EQ(alerts.back(), (diagnostics::AnalyticsProperties{
                               {"app_id", "system-health"}, {"alert", "thermal_serious"}, {"thermal_state", 2.0}}));
}

TEST_F(SystemHealthAppTest, AFreshStartForgetsWhatWasSaid) {
  say({{"system::battery", 15.0}, {"network::online", false}, {"system::lowPowerMode", true}});
  app.stop();
  app.start(recorder.context());
  EXPECT_EQ(say({{"system::lowPowerMode", true}}), std::vector<std::string>{"Low Power Mode is on."});
  EXPECT_EQ(say({{"system::battery", 15.0}}), std::vector<std::string>{"Battery is getting low."});
}

}  // namespace
}  // namespace tovix::apps

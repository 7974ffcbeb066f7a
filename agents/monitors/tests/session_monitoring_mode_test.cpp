#include "agents/monitors/session_monitoring_mode.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

using Mode = SessionMonitoringMode;

TEST(SessionMonitoringModeTest, ResolvesFromTheEnvironmentThenTheDefaults) {
  struct Case {
    std::optional<std::string> environment;
    std::optional<std::string> stored;
    Mode expected;
    std::string logged;
  };
  const Case cases[] = {
      {"SHADOW", "legacy", Mode::shadow, ""},
      {"Shadow ", std::nullopt, Mode::events, "unknown monitoring mode 'Shadow ', using events"},
      {"bogus", "legacy", Mode::events, "unknown monitoring mode 'bogus', using events"},
      {"", "legacy", Mode::events, ""},
      {std::nullopt, "Legacy", Mode::legacy, ""},
      {std::nullopt, std::nullopt, Mode::events, ""},
  };
  for (const auto& c : cases) {
    platform::testing::TempFolder folder;
    platform::ManualClock clock(0);
    auto defaults = std::make_unique<platform::Defaults>(folder.path() / "defaults.json", clock);
    if (c.stored) defaults->set("session_monitor_mode", platform::DefaultsValue(*c.stored));
    std::map<std::string, std::string> environment{{"HOME", "/home/a"}};
    if (c.environment) environment["TOVIX_SESSION_MONITOR_MODE"] = *c.environment;
    platform::testing::CapturedLog log;
    EXPECT_EQ(resolveSessionMonitoringMode(environment, *defaults, Mode::events), c.expected)
        << c.environment.value_or("(none)");
    if (c.logged.empty())
      EXPECT_TRUE(log.lines().empty());
    else
      EXPECT_TRUE(log.contains("[SessionMonitoring] " + c.logged)) << c.logged;
  }
}

}  // namespace
}  // namespace tovix::agents

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/analytics_service.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/files.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {

// 2025-03-14T10:00:00Z
inline constexpr platform::Date kMorning = 1'741'946'400.0;

// A service with analytics on, a private home folder and a recording sink.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  AnalyticsServiceTest() { defaults.registerDefaults({{"analytics_enabled", true}}); }

  std::filesystem::path deviceIdFile() const { return paths.tovixHome() / "device-id"; }

  std::string readDeviceIdFile() const {
    std::error_code error;
    return platform::readFile(deviceIdFile(), 4096, error).value_or("<unreadable>");
  }

  std::size_t agentEventCount() const {
    std::size_t count = 0;
    for (const auto& name : sink.eventNames()) count += name == "desktop_agent_event";
    return count;
  }

  // The names of the events sent so far that start with `prefix`, in order.
  std::vector<std::string> eventNamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& name : sink.eventNames()) {
      if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
  }

  void agentEvent(const std::optional<std::string>& sessionId, platform::Date at) {
    analytics.trackAgentEvent("claude-code", "PreToolUse", sessionId, std::nullopt, "claude", at);
  }

  // The service's dependencies with the test's loop, clock and device.
  AnalyticsService::Dependencies dependencies(AnalyticsSink& to) {
    return {.appDefaults = defaults,
            .paths = paths,
            .sink = to,
            .main = loop,
            .clock = loop.clock(),
            .device = device,
            .hasVisibleDashboardWindow = [this] { return dashboardVisible; }};
  }

  // The base properties of every anonymous event.
  AnalyticsProperties base() const {
    return {{"device", "linux_desktop"},
            {"device_id", analytics.deviceId()},
            {"analytics_schema_version", 2},
            {"analytics_environment", "production"}};
  }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop{kMorning};
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  AnalyticsDevice device{.appVersion = "1.4.0",
                         .buildNumber = "140",
                         .osVersion = "Linux 6.1.0-18-amd64",
                         .osMajor = "6.1",
                         .locale = "en_GB",
                         .arch = "aarch64"};
  bool dashboardVisible = false;
  testing::RecordingAnalyticsSink sink;
  AnalyticsService analytics{dependencies(sink)};
};

}  // namespace tovix::diagnostics

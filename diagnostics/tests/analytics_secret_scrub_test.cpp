#include <gtest/gtest.h>

#include <string>

#include "diagnostics/file_analytics_sink.h"
#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

// Secrets fed through every way into the service; none may reach the file the
// sink writes.
TEST_F(AnalyticsServiceTest, NoTokenSignedLinkOrHomeFolderReachesTheSinksFile) {
  const auto home = paths.home().string();
  const std::string secrets[] = {
      "ghp_0123456789abcdefghijABCDEFGHIJ",
      "sk-ant-api03-Zx9Qw8Er7Ty6Ui5Op4",
      "X-Amz-Signature",
      "f00dfeedcafe0123",
      "hunter2",
      "eyJhbGciOiJIUzI1NiJ9",
      "/home/otheruser",
      "/Users/macuser",
      home,
  };
  const std::string link = "https://cdn.example.com/clip.mp4?X-Amz-Signature=f00dfeedcafe0123&X-Amz-Expires=60";
  const std::string text = "failed at " + home + "/project with token=hunter2 via " + link +
                           " Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln and /home/otheruser/x /Users/macuser/y";

  FileAnalyticsSink fileSink(folder / "analytics.jsonl", loop.clock());
  AnalyticsService service(dependencies(fileSink));
  service.linkUser("user-1", "ghp_0123456789abcdefghijABCDEFGHIJ", text);
  service.setSelectedMascot(MascotAnalyticsIdentity{text, std::nullopt, link});
  service.track(
      AnalyticsEvent::jumpedToAgent,
      {{"folder", text}, {"hook_token", "hunter2"}, {"nested", {{"list", {link, "sk-ant-api03-Zx9Qw8Er7Ty6Ui5Op4"}}}}});
  service.trackAgentEvent(text, link, "session", "sk-ant-api03-Zx9Qw8Er7Ty6Ui5Op4", home, kMorning);
  service.captureOperationalError({"AuthError", text}, "account_switch", {{"ide_command", link}, {"detail", text}},
                                  kMorning);
  service.applySessionState(true, std::nullopt, std::nullopt, "screen_locked", kMorning + 60);
  service.trackSessionEnd(kMorning + 120);
  service.setEnabled(false, true);

  std::error_code error;
  const auto written = platform::readFile(folder / "analytics.jsonl", 1 << 20, error);
  ASSERT_TRUE(written) << error.message();
  for (const auto* expected : {"desktop_jumped_to_agent", "desktop_agent_event", "desktop_operational_error",
                               "desktop_usage_heartbeat", "desktop_app_backgrounded", "desktop_analytics_opted_out",
                               "\"type\":\"identify\"", "\"type\":\"exception\"", "~/project"}) {
    EXPECT_NE(written->find(expected), std::string::npos) << expected;
  }
  for (const auto& secret : secrets) EXPECT_EQ(written->find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace tovix::diagnostics

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "doctor/doctor_debug_report.h"
#include "doctor/testing/doctor_test_fixture.h"
#include "platform/curl_http_client.h"
#include "platform/http_response.h"
#include "platform/testing/loopback_http_server.h"

namespace tovix::doctor {
namespace {

namespace fs = std::filesystem;
using Status = agents::HookCheck::Status;
using testing::FakeDoctorServer;
using testing::FakeHttpClient;

const std::string kHookToken = "hookTokenValue_0123456789";

class DoctorDebugReportTest : public testing::DoctorTestFixture {
 protected:
  DoctorDebugReportTest() {
    installers.hookProgramChecks = [] {
      return std::vector<agents::HookCheck>{
          {"binary_installed", "Agent link", Status::ok, "Installed", true},
          {"binary_current", "Agent link", Status::warning, "stale, token " + kHookToken, true}};
    };
    paused = {"codex", "cursor", "kimi-code", "grok-build", "hermes", "opencode"};
    write(".tovix-desktop/hook-token", kHookToken + "\n");
  }

  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((home.path() / relative).parent_path());
    std::ofstream(home.path() / relative) << text;
  }

  DoctorDebugReport report(std::optional<std::string> origin) {
    return DoctorDebugReport({.doctor = doctor(),
                              .serviceOrigin = std::move(origin),
                              .appVersion = "1.4.0 (140)",
                              .osVersion = "Debian GNU/Linux 12 (bookworm)",
                              .activeSessionCount = [] { return std::int64_t{2}; },
                              .otherHookManagers = {},
                              .mascots = {}});
  }

  DoctorDebugReport::SendResult send(std::optional<std::string> origin) {
    const auto sender = report(std::move(origin));
    return run(sender.send(sender.build(std::nullopt)));
  }
};

TEST_F(DoctorDebugReportTest, ReportHasEveryKeyAndNoSecret) {
  server.state = FakeDoctorServer::State::stopped;
  notices = {.totalCount = [] { return std::int64_t{7}; },
             .latest = [this] { return LatestNotice{loop.clock().now() - 42.9, "task_completed"}; }};
  run(doctor().runDiagnostics());
  const auto command = "TOVIX_HOOK_TOKEN=" + kHookToken + " " + home.path().string() +
                       "/.tovix-desktop/hooks/hook-sender --source claude";
  write(".claude/settings.json",
        nlohmann::json({{"hooks", {{"Stop", {{{"hooks", {{{"type", "command"}, {"command", command}}}}}}}}}}).dump());
  write(".claude/debug/latest.txt", "hook fired\nHook failed: token=" + kHookToken + "\n");
  write(".tovix-desktop/hook-sender.log", "POST /hook 401 " + kHookToken + "\n");
  ring.add({.receivedAt = 1'750'000'000, .stage = "hook_router", .status = "failed",
            .detail = "Bearer " + kHookToken});

  const auto payload = report(std::nullopt).build("install failed for " + home.path().string());
  std::set<std::string> keys;
  for (const auto& [key, value] : payload.items()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"app_version", "os_version", "checks", "active_integrations",
                                         "active_sessions", "total_events", "last_event_age_seconds",
                                         "settings_local_exists", "settings_json_size", "other_hook_managers",
                                         "claude_hook_logs", "hook_sender_log_tail", "recent_hook_diagnostics",
                                         "hooks_config", "mascots", "repair_error", "launch_install_error"}));
  EXPECT_EQ(payload["app_version"], "1.4.0 (140)");
  EXPECT_EQ(payload["checks"][1], nlohmann::json({{"name", "binary_current"},
                                                  {"status", "warning"},
                                                  {"message", "stale, token [redacted]"}}));
  EXPECT_EQ(payload["checks"].size(), doctor().checks().size());
  EXPECT_EQ(payload["active_integrations"], nlohmann::json::array({"claude-code"}));
  EXPECT_EQ(payload["active_sessions"], 2);
  EXPECT_EQ(payload["total_events"], 7);
  EXPECT_EQ(payload["last_event_age_seconds"], 42);
  EXPECT_EQ(payload["settings_local_exists"], false);
  EXPECT_TRUE(payload["settings_json_size"].get<std::string>().ends_with(" bytes"));
  EXPECT_EQ(payload["other_hook_managers"], nlohmann::json::array());
  EXPECT_EQ(payload["claude_hook_logs"], nlohmann::json({{"lines", 2}, {"errors", 1}}));
  EXPECT_EQ(payload["hook_sender_log_tail"], nlohmann::json({{"lines", 1}, {"errors", 0}}));
  EXPECT_EQ(payload["recent_hook_diagnostics"][0]["detail"], "Bearer [redacted]");
  EXPECT_EQ(payload["hooks_config"]["Stop"][0]["hooks"][0]["command"], "~/.tovix-desktop/hooks/hook-sender");
  EXPECT_EQ(payload["mascots"], nlohmann::json::array());
  EXPECT_EQ(payload["repair_error"], nullptr);
  EXPECT_EQ(payload["launch_install_error"], "install failed for ~");

  const auto text = DoctorDebugReport::text(payload);
  EXPECT_EQ(text.find(kHookToken), std::string::npos) << text;
  EXPECT_EQ(text.find(home.path().string()), std::string::npos) << text;
  EXPECT_EQ(text.find("--source"), std::string::npos) << text;
  EXPECT_EQ(nlohmann::json::parse(text), payload);
}

TEST_F(DoctorDebugReportTest, EmptyStateGivesTheFallbacks) {
  fs::remove_all(home.path() / ".tovix-desktop");
  const auto payload = report(std::nullopt).build(std::nullopt);
  EXPECT_EQ(payload["checks"], nlohmann::json::array());
  EXPECT_EQ(payload["total_events"], 0);
  EXPECT_EQ(payload["last_event_age_seconds"], nullptr);
  EXPECT_EQ(payload["settings_json_size"], "missing");
  EXPECT_EQ(payload["hooks_config"], "missing");
  EXPECT_EQ(payload["claude_hook_logs"], nlohmann::json({{"lines", 0}, {"errors", 0}}));
  EXPECT_EQ(payload["launch_install_error"], nullptr);
}

TEST_F(DoctorDebugReportTest, WithoutAServiceAddressNothingIsSent) {
  for (const auto& origin : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("http://reports.example"),
                                                  std::optional<std::string>("https://reports.example/x")}) {
    EXPECT_FALSE(report(origin).canSend());
    const auto result = send(origin);
    EXPECT_EQ(result.shortCode, std::nullopt);
    EXPECT_NE(result.error.find("Copy it instead"), std::string::npos);
  }
  EXPECT_TRUE(http.requests.empty());
}

TEST_F(DoctorDebugReportTest, SendPostsTheShownReportAndReturnsTheCode) {
  http.body = R"({"short_code": "AB12CD", "extra": 1})";
  const auto sender = report("https://reports.example");
  const auto shown = sender.build("boom");
  const auto result = run(sender.send(shown));
  EXPECT_EQ(result.shortCode, "AB12CD");
  EXPECT_EQ(result.error, "");

  ASSERT_EQ(http.requests.size(), 1u);
  const auto& request = http.requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://reports.example/api/debug-reports");
  EXPECT_EQ(request.headers,
            (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"}}));
  EXPECT_EQ(request.timeoutSeconds, 10);
  EXPECT_EQ(request.body, shown.dump());
}

TEST_F(DoctorDebugReportTest, RefusedOrUnreadableRepliesGiveNoCode) {
  struct Case {
    long status;
    std::string body;
    std::string error;
  };
  const std::vector<Case> cases = {
      {201, R"({"short_code": "AB"})", "The report service refused the report (status 201)."},
      {500, "", "The report service refused the report (status 500)."},
      {200, "<html>", "The report service gave no report code."},
      {200, R"({"short_code": 12})", "The report service gave no report code."},
      {200, R"(["AB"])", "The report service gave no report code."},
      {0, "", "The report could not be sent: Connection refused"},
  };
  for (const auto& [status, body, error] : cases) {
    http.status = status;
    http.body = body;
    const auto result = send("https://reports.example");
    EXPECT_EQ(result.shortCode, std::nullopt) << status << body;
    EXPECT_EQ(result.error, error) << status << body;
  }
}

TEST_F(DoctorDebugReportTest, SendReachesALocalReportService) {
  platform::testing::LoopbackHttpServer service(platform::jsonResponse("200 OK", R"({"short_code":"ZX9"})"));
  platform::CurlHttpClient curl;
  httpClient = &curl;
  EXPECT_EQ(send(service.origin()).shortCode, "ZX9");
  const auto& request = service.request();
  EXPECT_TRUE(request.starts_with("POST /api/debug-reports HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(request.find("Authorization"), std::string::npos);
  EXPECT_NE(request.find("\"app_version\":\"1.4.0 (140)\""), std::string::npos);
}

}  // namespace
}  // namespace tovix::doctor

#include <gtest/gtest.h>

#include "store/settings_module.h"
#include "store/tests/app_road_fixture.h"
#include "doctor/doctor_debug_report.h"
#include "server/http_token.h"

namespace tovix::store {
namespace {

using DoctorDebugReportRoadTest = AppRoadFixture;

// The running program's report sees the sessions and hook steps an agent's
// event left, keeps the hook token out, and without a web service address is
// copied, never sent.
TEST_F(DoctorDebugReportRoadTest, ReportsTheRunningProgramsStateWithoutItsToken) {
  ASSERT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"s1"})").exitCode, 0);
  ASSERT_TRUE(pumpUntil([&] { return session("s1") != nullptr; }));

  const auto doctor = runtime->newConnectionDoctor();
  const auto report = runtime->makeDoctorDebugReport(*doctor);
  const auto payload = report.build(std::nullopt);
  EXPECT_EQ(payload["active_sessions"], 1);
  EXPECT_FALSE(payload["recent_hook_diagnostics"].empty());
  EXPECT_NE(payload["app_version"].get<std::string>().find(" ("), std::string::npos);
  const auto token = server::HTTPToken(standIns.secrets, std::string(server::HTTPToken::kHookAccount)).current();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(doctor::DoctorDebugReport::text(payload).find(token), std::string::npos);
  EXPECT_FALSE(report.canSend());

  runtime->appDefaults().set(SettingsModule::kWebServiceOriginKey, std::string("https://reports.example"));
  EXPECT_TRUE(runtime->makeDoctorDebugReport(*doctor).canSend());
}

TEST_F(DoctorDebugReportRoadTest, TheLocalApiCannotSendAReport) {
  const std::string answer = askLocalApi("POST", "/v1/debug/connection-doctor/report");
  EXPECT_NE(answer.find("500 Internal Server Error"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"({"status":"error","error":"report-needs-review"})"), std::string::npos) << answer;
}

}  // namespace
}  // namespace tovix::store

#include <gtest/gtest.h>

#include "doctor/age_text.h"
#include "doctor/server_checks.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;

TEST(AgeTextTest, TakesTheWholePartOfTheLargestUnitUpToHours) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.4, "0s ago"}, {59.9, "59s ago"}, {60, "1m ago"},     {119, "1m ago"},
      {3599, "59m ago"}, {3600, "1h ago"}, {90000, "25h ago"}, {-3.2, "-3s ago"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatAge(seconds), text) << seconds;
}

TEST(ServerChecksTest, ServerRunningIsOkOnlyWhileRunning) {
  EXPECT_EQ(checkServerRunning(ServerState::running, 45832),
            (agents::HookCheck{
                "server_running", "Tovix is listening", Status::ok, "Ready for your agents (port 45832)", true}));
  for (auto state : {ServerState::stopped, ServerState::starting, ServerState::retryWaiting, ServerState::failed}) {
    const auto row = checkServerRunning(state, 45832);
    EXPECT_EQ(row.status, Status::error);
    EXPECT_EQ(row.message, "Not listening. Repair starts it again.");
    EXPECT_TRUE(row.canAutoFix);
  }
}

TEST(ServerChecksTest, PortFileIsComparedWithTheServersPort) {
  struct Case {
    std::optional<std::string> text;
    ServerState state;
    Status status;
    std::string message;
  };
  const std::string unknown = "Agents do not know where to reach Tovix (port 45832). Repair fixes it.";
  const std::vector<Case> cases = {
      {"45832\n", ServerState::running, Status::ok, "Agents and Tovix agree on port 45832"},
      {" 45832 ", ServerState::running, Status::ok, "Agents and Tovix agree on port 45832"},
      {"45833", ServerState::running, Status::error, "Agents look on port 45833, Tovix is on 45832. Repair fixes it."},
      {"45832", ServerState::retryWaiting, Status::warning,
       "Agents look for Tovix on port 45832, but Tovix is not listening"},
      {std::nullopt, ServerState::running, Status::error, unknown},
      {"", ServerState::running, Status::error, unknown},
      {"65536", ServerState::running, Status::error, unknown},
      {"port", ServerState::running, Status::error, unknown},
      {"-1", ServerState::running, Status::error, unknown},
      {"45832x", ServerState::stopped, Status::error, unknown},
  };
  for (const auto& c : cases) {
    const auto row = checkPortFile(c.text, c.state, 45832);
    EXPECT_EQ(row.id, "port_match");
    EXPECT_EQ(row.status, c.status) << c.text.value_or("<missing>");
    EXPECT_EQ(row.message, c.message) << c.text.value_or("<missing>");
    EXPECT_TRUE(row.canAutoFix);
  }
}

TEST(ServerChecksTest, HealthRowsNameThePortOnlyWhenTheyShouldAndNeverAutoFix) {
  EXPECT_EQ(healthCheckRow(HealthOutcome::ok, 45833),
            (agents::HookCheck{"health_check", "Tovix answers", Status::ok, "Answers on port 45833", false}));
  EXPECT_EQ(healthCheckRow(HealthOutcome::noAnswer, 45833).message, "No answer on port 45833");
  EXPECT_EQ(healthCheckRow(HealthOutcome::errorAnswer, 45833).message, "Answered with an error");
  EXPECT_EQ(healthCheckRow(HealthOutcome::errorAnswer, 45833).status, Status::error);
}

TEST(ServerChecksTest, LastNoticeAgesIntoWarningAndError) {
  const platform::Date now = 1'000'000;
  EXPECT_EQ(checkLastEvent(0, std::nullopt, now),
            (agents::HookCheck{"last_event", "Last notice shown", Status::warning, "No notice shown yet", false}));
  const std::vector<std::pair<double, Status>> ages = {
      {0, Status::ok}, {299.9, Status::ok}, {300, Status::warning}, {3599, Status::warning}, {3600, Status::error}};
  for (const auto& [age, status] : ages)
    EXPECT_EQ(checkLastEvent(12, LatestNotice{now - age, "permission_request"}, now).status, status) << age;
  EXPECT_EQ(checkLastEvent(12, LatestNotice{now - 300, "permission_request"}, now).message,
            "permission_request, 5m ago (12 in all)");
}

}  // namespace
}  // namespace tovix::doctor

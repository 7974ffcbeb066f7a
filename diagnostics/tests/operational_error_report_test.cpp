#include <gtest/gtest.h>

#include <string>

#include "diagnostics/tests/analytics_service_fixture.h"

namespace tovix::diagnostics {
namespace {

class OperationalErrorReportTest : public AnalyticsServiceTest {
 protected:
  void report(const OperationalError& error, const std::string& operation, double secondsLater,
              const AnalyticsProperties& properties = AnalyticsProperties::object()) {
    analytics.captureOperationalError(error, operation, properties, kMorning + secondsLater);
  }

  std::size_t reports() const {
    EXPECT_EQ(sink.exceptions.size(), sink.captures.size());
    return sink.captures.size();
  }
};

TEST_F(OperationalErrorReportTest, ReportsEachErrorOfAnOperationOncePerHour) {
  const OperationalError denied{"AuthError", "denied"};
  struct Step {
    OperationalError error;
    std::string operation;
    AnalyticsProperties properties;
    double secondsLater;
    bool sent;
  };
  const Step steps[] = {
      {denied, "account_switch", {}, 0, true},
      {denied, "account_switch", {}, 3599, false},
      {denied, "account_save", {}, 10, true},
      {{"OtherError", "denied"}, "account_switch", {}, 20, true},
      {{"AuthError", "expired"}, "account_switch", {}, 30, true},
      {denied, "ide_command", {{"ide_command", "install"}}, 40, true},
      {denied, "ide_command", {{"ide_command", "remove"}}, 50, true},
      {denied, "ide_command", {{"ide_command", "install"}}, 60, false},
      {denied, "ide_command", {{"ide_command", 7}}, 70, true},  // not a string: no command
      {denied, "ide_command", {}, 80, false},
      {denied, "account_switch", {}, 3600, true},
  };
  for (const auto& step : steps) {
    const auto before = reports();
    report(step.error, step.operation, step.secondsLater, step.properties);
    EXPECT_EQ(reports() - before, step.sent ? 1u : 0u)
        << step.operation << " " << step.error.type << " at +" << step.secondsLater;
  }
}

TEST_F(OperationalErrorReportTest, SendsTheSameReportAsExceptionAndEventWithItsOwnKeysWinning) {
  report({"SwitchError", "could not switch"}, "account_switch", 0,
         {{"source", "caller"}, {"handled", false}, {"attempt", 2}, {"device_id", "caller-device"}});

  ASSERT_EQ(sink.eventNames(), std::vector<std::string>{"desktop_operational_error"});
  ASSERT_EQ(sink.exceptions.size(), 1u);
  auto expected = base();
  expected.update({{"device_id", "caller-device"},
                   {"attempt", 2},
                   {"operation", "account_switch"},
                   {"error_type", "SwitchError"},
                   {"error_message", "could not switch"},
                   {"handled", true},
                   {"source", "desktop"}});
  EXPECT_EQ(sink.captures[0].properties, expected);
  EXPECT_EQ(sink.exceptions[0], expected);

  // A signed-in user's reports carry the user.
  analytics.linkUser("user-a", std::nullopt, std::nullopt);
  report({"SwitchError", "again"}, "account_switch", 1);
  EXPECT_EQ(sink.exceptions.back()["user_id"], "user-a");
  EXPECT_EQ(sink.captures.back().properties["user_id"], "user-a");
}

TEST_F(OperationalErrorReportTest, ScrubsAndCutsTheMessageForTheReportAndTheKey) {
  const std::string home = paths.home().string();
  struct Case {
    std::string message;
    std::string sent;
  };
  const std::string longTail(300, 'x');
  const Case cases[] = {
      {"cannot read " + home + "/.claude/settings.json", "cannot read ~/.claude/settings.json"},
      {"cannot read /Users/sam/a and /home/kim/b", "cannot read /Users/~/a and /home/~/b"},
      {"GET https://api.example.com/v1/me?token=abc failed", "GET https://api.example.com/v1/me?[redacted] failed"},
      {"", ""},
      {"é" + longTail, "é" + std::string(239, 'x') + "..."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    report({"E", cases[i].message}, "op", static_cast<double>(i));
    ASSERT_EQ(sink.captures.size(), i + 1);
    EXPECT_EQ(sink.captures[i].properties["error_message"], cases[i].sent) << cases[i].message;
  }
  // The cut message is the key: a different tail past the cut is the same error.
  report({"E", "é" + std::string(299, 'x') + "y"}, "op", 100);
  EXPECT_EQ(sink.captures.size(), std::size(cases));
}

TEST_F(OperationalErrorReportTest, WithAnalyticsOffNothingIsSentAndNoHourStarts) {
  defaults.set("analytics_enabled", false);
  report({"E", "m"}, "op", 0);
  EXPECT_EQ(reports(), 0u);
  defaults.set("analytics_enabled", true);
  report({"E", "m"}, "op", 1);
  EXPECT_EQ(reports(), 1u);
}

}  // namespace
}  // namespace tovix::diagnostics

#include <gtest/gtest.h>

#include "app/window_notice_failure.h"

namespace tovix::app {
namespace {

using Reason = WindowNoticeFailure::Reason;

TEST(WindowNoticeFailureTest, ServerCodesOfARefusedAuthorization) {
  const std::vector<std::pair<std::optional<std::string>, Reason>> cases{
      {std::nullopt, Reason::exchangeRejected},        {"account_mismatch", Reason::accountMismatch},
      {"authorization_expired", Reason::expired},      {"authorization_not_found", Reason::expired},
      {"authorization_completed", Reason::completed},  {"something_else", Reason::exchangeRejected},
  };
  for (const auto& [code, reason] : cases) {
    const auto failure = WindowNoticeFailure::desktopAuthorization(code);
    EXPECT_EQ(failure.operation, WindowNoticeFailure::Operation::desktopAuthorization);
    EXPECT_EQ(failure.reason, reason) << code.value_or("<none>");
  }
}

TEST(WindowNoticeFailureTest, DescribesItselfInRawValuesWhichParseBack) {
  const WindowNoticeFailure failure{WindowNoticeFailure::Operation::accountSwitch, Reason::keychain};
  EXPECT_EQ(failure.errorDescription(), "account_switch: keychain");
  EXPECT_EQ(noticeReasonFromRawValue("play_not_started"), Reason::playNotStarted);
  EXPECT_EQ(noticeOperationFromRawValue("auth_callback"), WindowNoticeFailure::Operation::authCallback);
  EXPECT_FALSE(noticeReasonFromRawValue("Keychain"));
}

}  // namespace
}  // namespace tovix::app

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/analytics_service.h"

namespace tovix::app {

// A failure of the sign-in, account and desktop-authorization flows that the
// user is told about.
struct WindowNoticeFailure {
  enum class Operation { authCallback, accountSave, accountSwitch, desktopAuthorization };
  enum class Reason {
    stateMismatch,
    exchangeRejected,
    network,
    keychain,
    missingCode,
    invalidURL,
    accountMismatch,
    expired,
    completed,
    applyFailed,
    receiptFailed,
    signInChanged,
    playNotStarted,
  };

  Operation operation;
  Reason reason;

  bool operator==(const WindowNoticeFailure&) const = default;

  // "<operation>: <reason>", in raw values.
  std::string errorDescription() const;
  // Records the failure as an operational error with {"reason": ...}.
  void report(diagnostics::AnalyticsService& analytics, platform::Date now) const;

  // What the web service's code for a refused desktop authorization means.
  static WindowNoticeFailure desktopAuthorization(const std::optional<std::string>& serverCode);
};

std::string_view rawValue(WindowNoticeFailure::Operation operation);
std::string_view rawValue(WindowNoticeFailure::Reason reason);
std::optional<WindowNoticeFailure::Operation> noticeOperationFromRawValue(std::string_view text);
std::optional<WindowNoticeFailure::Reason> noticeReasonFromRawValue(std::string_view text);

}  // namespace tovix::app

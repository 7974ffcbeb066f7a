#include "app/window_notice_failure.h"

#include <array>
#include <utility>

namespace tovix::app {

namespace {

using Operation = WindowNoticeFailure::Operation;
using Reason = WindowNoticeFailure::Reason;

constexpr std::array<std::pair<Operation, std::string_view>, 4> kOperations{{
    {Operation::authCallback, "auth_callback"},
    {Operation::accountSave, "account_save"},
    {Operation::accountSwitch, "account_switch"},
    {Operation::desktopAuthorization, "desktop_authorization"},
}};

constexpr std::array<std::pair<Reason, std::string_view>, 13> kReasons{{
    {Reason::stateMismatch, "state_mismatch"},
    {Reason::exchangeRejected, "exchange_rejected"},
    {Reason::network, "network"},
    {Reason::keychain, "keychain"},
    {Reason::missingCode, "missing_code"},
    {Reason::invalidURL, "invalid_url"},
    {Reason::accountMismatch, "account_mismatch"},
    {Reason::expired, "expired"},
    {Reason::completed, "completed"},
    {Reason::applyFailed, "apply_failed"},
    {Reason::receiptFailed, "receipt_failed"},
    {Reason::signInChanged, "sign_in_changed"},
    {Reason::playNotStarted, "play_not_started"},
}};

template <typename Value, std::size_t N>
std::string_view textOf(const std::array<std::pair<Value, std::string_view>, N>& table, Value value) {
  for (const auto& [candidate, text] : table)
    if (candidate == value) return text;
  return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueOf(const std::array<std::pair<Value, std::string_view>, N>& table, std::string_view text) {
  for (const auto& [value, candidate] : table)
    if (candidate == text) return value;
  return std::nullopt;
}

}  // namespace

std::string_view rawValue(Operation operation) { return textOf(kOperations, operation); }
std::string_view rawValue(Reason reason) { return textOf(kReasons, reason); }
std::optional<Operation> noticeOperationFromRawValue(std::string_view text) { return valueOf(kOperations, text); }
std::optional<Reason> noticeReasonFromRawValue(std::string_view text) { return valueOf(kReasons, text); }

std::string WindowNoticeFailure::errorDescription() const {
  return std::string(rawValue(operation)) + ": " + std::string(rawValue(reason));
}

void WindowNoticeFailure::report(diagnostics::AnalyticsService& analytics, platform::Date now) const {
  analytics.captureOperationalError({.type = "WindowNoticeFailure", .message = errorDescription()},
                                    std::string(rawValue(operation)), {{"reason", std::string(rawValue(reason))}},
                                    now);
}

WindowNoticeFailure WindowNoticeFailure::desktopAuthorization(const std::optional<std::string>& serverCode) {
  auto reason = Reason::exchangeRejected;
  if (serverCode == "account_mismatch")
    reason = Reason::accountMismatch;
  else if (serverCode == "authorization_expired" || serverCode == "authorization_not_found")
    reason = Reason::expired;
  else if (serverCode == "authorization_completed")
    reason = Reason::completed;
  return {Operation::desktopAuthorization, reason};
}

}  // namespace tovix::app

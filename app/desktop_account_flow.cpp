#include "app/desktop_account_flow.h"

#include "app/auth_callback_failure_notice.h"
#include "app/window_notice_failure.h"
#include "platform/sleep.h"
#include "platform/uuid.h"

namespace tovix::app {

namespace {

using Failure = WindowNoticeFailure;

dashboard::WindowMessage accountMessage(std::string title, std::string message) {
  return {.id = platform::Uuid::random().text(), .title = std::move(title), .message = std::move(message)};
}

}  // namespace

DesktopAccountFlow::DesktopAccountFlow(Dependencies dependencies) : deps_(std::move(dependencies)) {}

platform::Task<void> DesktopAccountFlow::handleAuthCallback(std::string url) {
  auto& account = deps_.account;
  auto& auth = account.auth;
  const auto entry = lifetime_.entry();
  auto result = co_await auth.evaluatePendingSession(std::move(url));
  if (!entry.enter()) co_return;
  if (const auto* failure = std::get_if<account::AuthCallbackFailure>(&result)) {
    showAuthCallbackFailure(*failure);
    co_return;
  }
  auto session = std::get<account::PendingSession>(std::move(result));
  if (auth.isSignedIn() && auth.userId() && *auth.userId() != session.userId) {
    setPendingAccountSwitch(AccountSwitchRequest{*auth.userId(), auth.userEmail(), std::move(session)});
    deps_.showDashboard();
    co_return;
  }

  // A desktop authorization applying an item under the account finishes first.
  while (auth.protectedOperationCount() >= 1) {
    co_await platform::sleep(account.main, account::AuthService::kProtectedOperationPollSeconds);
    if (!entry.enter()) co_return;
  }
  if (!auth.commitPendingSession(session)) {
    deps_.showMessage(accountMessage(
        "Could not save your account",
        "Tovix could not store the Desktop credential securely on this Mac. Try signing in again."));
    Failure{Failure::Operation::accountSave, Failure::Reason::keychain}.report(account.analytics, account.clock.now());
    co_return;
  }
  trackSignedIn(false);
  const bool accountChanged = co_await account.prepareAccountStorageAfterSignIn(session.userId);
  if (!entry.enter()) co_return;
  co_await account.afterSignIn(accountChanged);
}

void DesktopAccountFlow::showAuthCallbackFailure(account::AuthCallbackFailure failure) {
  const auto notice = AuthCallbackFailureNotice::of(failure, deps_.account.webHost);
  deps_.showMessage(accountMessage(AuthCallbackFailureNotice::kTitle, notice.message));
  Failure{Failure::Operation::authCallback, notice.reason}.report(deps_.account.analytics,
                                                                  deps_.account.clock.now());
  deps_.showDashboard();
}

platform::Task<void> DesktopAccountFlow::confirmAccountSwitch(AccountSwitchRequest request) {
  auto& account = deps_.account;
  const auto entry = lifetime_.entry();
  setPendingAccountSwitch(std::nullopt);
  const bool markSetupComplete = account.auth.isSignedIn() && !request.currentUserId.empty() &&
                                 account.desktopSetupCompletedVersion(request.currentUserId) >= 4;
  const bool switched = co_await account.auth.switchAccount(request.newSession);
  if (!entry.enter()) co_return;
  if (!switched) {
    deps_.showMessage(accountMessage("Could not switch accounts",
                                     "Tovix could not store the new Desktop account securely on this Mac. Try again."));
    Failure{Failure::Operation::accountSwitch, Failure::Reason::keychain}.report(account.analytics,
                                                                                 account.clock.now());
    co_return;
  }
  account.overlay.teardownMascot();
  account.overlay.clearOnboardingMascotState();
  trackSignedIn(true);
  account.rebindAccountStorageForAccountSwitch(request.currentUserId, request.newSession.userId, markSetupComplete);
  co_await account.afterSignIn(true);
  if (!entry.enter()) co_return;
  account.notifications.post(DesktopAccountContext::kDismissSettingsNotification, {{"entrypoint", "account_switch"}});
}

void DesktopAccountFlow::cancelAccountSwitch(const AccountSwitchRequest& request) {
  setPendingAccountSwitch(std::nullopt);
  platform::spawn(deps_.account.main, revokeDeclinedCredential(request.newSession.credential));
}

platform::Task<void> DesktopAccountFlow::revokeDeclinedCredential(std::string credential) {
  auto& auth = deps_.account.auth;
  const auto entry = lifetime_.entry();
  if (!entry.enter() || !auth.revocations().enqueue(credential, auth.deviceId(), 0)) co_return;
  auth.revocations().scheduleRetry();
  co_await auth.revocations().retryNow();
}

void DesktopAccountFlow::setPendingAccountSwitch(std::optional<AccountSwitchRequest> request) {
  pendingAccountSwitch_ = std::move(request);
  pendingAccountSwitchChanged_.emit();
}

void DesktopAccountFlow::trackSignedIn(bool accountSwitched) {
  deps_.account.analytics.track(diagnostics::AnalyticsEvent::signedIn, {{"account_switched", accountSwitched}});
  deps_.account.analytics.flush();
}

}  // namespace tovix::app

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "account/auth_callback_failure.h"
#include "app/account_switch_request.h"
#include "app/desktop_account_context.h"
#include "dashboard/kit/window_message.h"
#include "platform/lifetime_guard.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::app {

// Turns a sign-in callback into a session: commits it for a signed-out
// desktop or the same account, or holds it back as a question when another
// account is signed in, and answers that question. Failures end in a
// one-button message and an operational-error record. Main thread only.
class DesktopAccountFlow {
 public:
  struct Dependencies {
    DesktopAccountContext account;
    std::function<void(dashboard::WindowMessage message)> showMessage;
    // Brings the dashboard window forward, with no entrypoint.
    std::function<void()> showDashboard;
  };

  explicit DesktopAccountFlow(Dependencies dependencies);

  // The flow must outlive the task.
  platform::Task<void> handleAuthCallback(std::string url);
  void showAuthCallbackFailure(account::AuthCallbackFailure failure);

  // The question the account-switch card asks, while it is open.
  const std::optional<AccountSwitchRequest>& pendingAccountSwitch() const { return pendingAccountSwitch_; }
  platform::Signal<>& pendingAccountSwitchChanged() { return pendingAccountSwitchChanged_; }
  // The flow must outlive the task.
  platform::Task<void> confirmAccountSwitch(AccountSwitchRequest request);
  // Keeps the current account and has the browser account's credential
  // revoked at once, in a task of its own.
  void cancelAccountSwitch(const AccountSwitchRequest& request);

 private:
  void setPendingAccountSwitch(std::optional<AccountSwitchRequest> request);
  platform::Task<void> revokeDeclinedCredential(std::string credential);
  void trackSignedIn(bool accountSwitched);

  Dependencies deps_;
  std::optional<AccountSwitchRequest> pendingAccountSwitch_;
  platform::Signal<> pendingAccountSwitchChanged_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::app

#include "app/desktop_sign_out_reset.h"

namespace tovix::app {

platform::Task<void> DesktopSignOutReset::run(DesktopAccountContext& account, bool clearSetupCompletion) {
  const auto previousUserId = account.auth.userId();
  account.overlay.teardownMascot();
  account.overlay.clearOnboardingMascotState();
  if (!co_await account.auth.signOut()) co_return;
  account.resetDesktopOnboardingAfterSignOut(previousUserId, clearSetupCompletion);
  account.notifications.post(DesktopAccountContext::kDismissSettingsNotification, {{"entrypoint", "signed_out"}});
}

}  // namespace tovix::app

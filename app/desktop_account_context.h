#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "account/auth_service.h"
#include "diagnostics/analytics_service.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/notification_center.h"
#include "platform/task.h"
#include "store/overlay_seam.h"

namespace tovix::app {

// What the sign-in callback, the account switch and the sign-out reset
// drive: the account, the per-account storage and the mascot's overlay. The
// references outlive the users of the context. Main thread only.
struct DesktopAccountContext {
  // Closes the dashboard's settings page; userInfo {"entrypoint": why}.
  static constexpr const char* kDismissSettingsNotification = "tovix.ui.dismissSettings";

  account::AuthService& auth;
  diagnostics::AnalyticsService& analytics;
  const platform::Clock& clock;
  // Where the waits for protected operations and the revocations run.
  platform::Executor& main;
  platform::NotificationCenter& notifications;
  // Takes the mascot off the desk and clears the onboarding mascot.
  store::OverlaySeam& overlay;
  // The host of the web service's address, for messages; empty without one.
  std::string webHost;
  // Whether the store moved to the account's storage.
  std::function<platform::Task<bool>(std::string userId)> prepareAccountStorageAfterSignIn;
  std::function<bool(const std::optional<std::string>& previousUserId, const std::string& newUserId,
                     bool markSetupComplete)>
      rebindAccountStorageForAccountSwitch;
  std::function<void(const std::optional<std::string>& previousUserId, bool clearSetupCompletion)>
      resetDesktopOnboardingAfterSignOut;
  std::function<std::int64_t(const std::optional<std::string>& userId)> desktopSetupCompletedVersion;
  // What follows a sign-in once the storage is the account's: the visible
  // mascot and the account's library, a desktop authorization that waited
  // for the sign-in, and the report of installed runtimes. The owned-library
  // work fills these; until then a sign-in moves the storage only.
  std::function<platform::Task<void>(bool accountChanged)> afterSignIn = [](bool) -> platform::Task<void> {
    co_return;
  };
};

}  // namespace tovix::app

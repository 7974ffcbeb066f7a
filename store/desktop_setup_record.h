#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dashboard/setup/desktop_setup_gate.h"
#include "platform/defaults.h"

namespace tovix::store {

// Which setup version each user completed, as the application's defaults
// keep it, and the setup gate built from it. Completions recorded before
// setup was kept per user count as version 1, so those users see setup again.
// Every write goes through to the defaults, whose key signals tell observers.
class DesktopSetupRecord {
 public:
  static constexpr const char* kHasCompletedOnboardingKey = "hasCompletedOnboarding";
  // The completion of this installation, kept without a user.
  static constexpr const char* kCompletedVersionKey = "desktopSetupCompletedVersion";

  explicit DesktopSetupRecord(platform::Defaults& appDefaults) : appDefaults_(appDefaults) {}

  std::int64_t completedVersion(const std::optional<std::string>& userId) const;
  dashboard::DesktopSetupGate gate(bool isSignedIn, const std::optional<std::string>& userId) const;

  // Records that `userId` completed the current setup version.
  void markCompleted(const std::string& userId);
  // Drops this installation's completion, so nobody passes the gate on it.
  void resetInstallationCompletion();
  // Drops the completion of `userId`; signing in again shows setup.
  void forgetCompletion(const std::string& userId);

 private:
  platform::Defaults& appDefaults_;
};

}  // namespace tovix::store

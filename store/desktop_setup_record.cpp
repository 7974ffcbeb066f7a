#include "store/desktop_setup_record.h"

namespace tovix::store {

std::int64_t DesktopSetupRecord::completedVersion(const std::optional<std::string>& userId) const {
  if (!userId || userId->empty()) return 0;
  if (const auto stored = appDefaults_.integer(dashboard::DesktopSetupGate::completedVersionKey(*userId)); stored > 0)
    return stored;
  if (appDefaults_.boolValue(kHasCompletedOnboardingKey)) return 1;
  return appDefaults_.integer(kCompletedVersionKey) > 0 ? 1 : 0;
}

dashboard::DesktopSetupGate DesktopSetupRecord::gate(bool isSignedIn, const std::optional<std::string>& userId) const {
  return {.completedVersion = completedVersion(userId),
          .hasCompletedOnboarding = appDefaults_.boolValue(kHasCompletedOnboardingKey),
          .isSignedIn = isSignedIn,
          .userId = userId};
}

void DesktopSetupRecord::markCompleted(const std::string& userId) {
  appDefaults_.set(dashboard::DesktopSetupGate::completedVersionKey(userId),
                   dashboard::DesktopSetupGate::kCurrentSetupVersion);
  appDefaults_.set(kHasCompletedOnboardingKey, true);
}

void DesktopSetupRecord::resetInstallationCompletion() {
  appDefaults_.set(kHasCompletedOnboardingKey, false);
  appDefaults_.set(kCompletedVersionKey, std::int64_t{0});
}

void DesktopSetupRecord::forgetCompletion(const std::string& userId) {
  appDefaults_.remove(dashboard::DesktopSetupGate::completedVersionKey(userId));
}

}  // namespace tovix::store

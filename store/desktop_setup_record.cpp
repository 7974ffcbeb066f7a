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

}  // namespace tovix::store

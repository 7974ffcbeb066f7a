#include "dashboard/setup/desktop_setup_gate.h"

#include "agents/agent_source.h"

namespace tovix::dashboard {

std::string DesktopSetupGate::completedVersionKey(std::string_view userId) {
  return "desktopSetupCompletedVersion." + std::string(userId);
}

const std::set<std::string>& DesktopSetupGate::onboardingDeveloperAppIds() {
  using agents::AgentSource;
  static const std::set<std::string> kIds{
      std::string(agents::sourceAppId(AgentSource::claudeCode)), std::string(agents::sourceAppId(AgentSource::codex)),
      std::string(agents::sourceAppId(AgentSource::cursor)), std::string(agents::sourceAppId(AgentSource::hermes))};
  return kIds;
}

bool DesktopSetupGate::requiresSetup() const {
  const bool hasUser = userId.has_value() && !userId->empty();
  return !(isSignedIn && hasUser && completedVersion >= kCurrentSetupVersion);
}

bool DesktopSetupGate::holdsBack(const std::string& appId,
                                 const std::set<std::string>& setupAllowedDeveloperAppIds) const {
  return onboardingDeveloperAppIds().contains(appId) && !setupAllowedDeveloperAppIds.contains(appId) && requiresSetup();
}

}  // namespace tovix::dashboard

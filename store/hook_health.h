#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent_source.h"
#include "agents/installers/hook_installers.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::store {

// An agent's message that its hooks could not be installed or refreshed at launch.
struct HookHealthAlert {
  agents::AgentSource source;
  std::string message;
  bool operator==(const HookHealthAlert&) const = default;
};

// What the launch's hook steps left to tell the user: the last failure, for
// the doctor's report, and at most one alert per agent until the user repairs
// it. Main loop only.
class HookHealth {
 public:
  using Failures = std::vector<agents::HookInstallers::LaunchSyncFailure>;

  const std::optional<std::string>& lastHookInstallError() const { return lastError_; }
  const std::map<agents::AgentSource, HookHealthAlert>& hookHealthAlerts() const { return alerts_; }

  // Takes this launch's failures in step order and prints each one. Clears
  // the last error first: a launch without failures leaves none.
  void recordLaunch(const Failures& failures);
  // Nothing when the agent has no alert; observers hear of it all the same.
  void clearHookHealthAlert(agents::AgentSource source);

  platform::Signal<>& changed() { return changed_; }

 private:
  std::optional<std::string> lastError_;
  std::map<agents::AgentSource, HookHealthAlert> alerts_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"HookHealth"};
};

}  // namespace tovix::store

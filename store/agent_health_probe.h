#pragma once

#include <functional>
#include <string>

#include "diagnostics/app_health_probe.h"
#include "diagnostics/app_health_snapshot.h"
#include "platform/clock.h"

namespace tovix::store {

// One coding agent's health probe: runs the agent's check (files, and its
// program for a short while) on the caller's thread and stamps the verdict
// with the time it took.
class AgentHealthProbe : public diagnostics::AppHealthProbe {
 public:
  struct Verdict {
    diagnostics::SystemAppOverviewStatus status = diagnostics::SystemAppOverviewStatus::disconnected;
    diagnostics::AppHealthSnapshot::Diagnostics diagnostics;
  };
  // Never throws; a fact it cannot find out counts as not found.
  using Check = std::function<Verdict()>;

  AgentHealthProbe(std::string appId, const platform::Clock& clock, Check check);

  const std::string& appId() const override { return appId_; }
  diagnostics::AppHealthSnapshot snapshot(diagnostics::AppHealthRefreshReason reason) override;

 private:
  const std::string appId_;
  const platform::Clock& clock_;
  const Check check_;
};

}  // namespace tovix::store

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/sessions/agent_session.h"
#include "agents/sessions/agent_session_reconciliation_policy.h"
#include "agents/sessions/session_store.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"

namespace tovix::agents {

// Ends the active sessions whose agent has no process left, or whose activity
// has gone stale by their agent's policy. Confined to `main`; only the
// process check runs on `background`.
class AgentSessionReconciler {
 public:
  // The lower-cased names of the running programs; nothing when the check
  // could not be made.
  using ProcessNamesProvider = std::function<std::optional<std::set<std::string>>()>;
  using ModificationDateProvider = std::function<std::optional<platform::Date>(const std::string& path)>;

  struct Environment {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    ProcessNamesProvider processNames;
    ModificationDateProvider modificationDate = fileModificationDate;
  };

  // `policies` holds each source at most once; `store` outlives the reconciler.
  static std::shared_ptr<AgentSessionReconciler> create(SessionStore& store,
                                                        const std::vector<AgentSessionReconciliationPolicy>& policies,
                                                        Environment environment, std::function<void()> onChanged);
  ~AgentSessionReconciler();
  AgentSessionReconciler(const AgentSessionReconciler&) = delete;
  AgentSessionReconciler& operator=(const AgentSessionReconciler&) = delete;

  // Replaces any schedule with one pass every `interval` seconds, and runs a
  // pass at once.
  void start(double interval);
  void stop();
  // One pass; also while stopped.
  void reconcileIfNeeded();

  // The modification date of a file; nothing when it cannot be read.
  static std::optional<platform::Date> fileModificationDate(const std::string& path);

 private:
  AgentSessionReconciler(SessionStore& store, const std::vector<AgentSessionReconciliationPolicy>& policies,
                         Environment environment, std::function<void()> onChanged);
  void applyReconciliation(const std::set<AgentSource>& runningSources);
  bool shouldEnd(const AgentSession& session, platform::Date now) const;

  SessionStore& store_;
  std::map<AgentSource, AgentSessionReconciliationPolicy> policiesBySource_;
  Environment environment_;
  std::function<void()> onChanged_;
  std::optional<platform::TimerHandle> timer_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::agents

#include "agents/sessions/agent_session_reconciler.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/log.h"

namespace tovix::agents {

std::shared_ptr<AgentSessionReconciler> AgentSessionReconciler::create(
    SessionStore& store, const std::vector<AgentSessionReconciliationPolicy>& policies, Environment environment,
    std::function<void()> onChanged) {
  return std::shared_ptr<AgentSessionReconciler>(
      new AgentSessionReconciler(store, policies, std::move(environment), std::move(onChanged)));
}

AgentSessionReconciler::AgentSessionReconciler(SessionStore& store,
                                               const std::vector<AgentSessionReconciliationPolicy>& policies,
                                               Environment environment, std::function<void()> onChanged)
    : store_(store), environment_(std::move(environment)), onChanged_(std::move(onChanged)) {
  for (const auto& policy : policies) policiesBySource_.emplace(policy.source, policy);
}

AgentSessionReconciler::~AgentSessionReconciler() { stop(); }

void AgentSessionReconciler::start(double interval) {
  stop();
  timer_ = environment_.main.repeat(interval, [this, entry = lifetime_.entry()] {
    if (entry.enter()) reconcileIfNeeded();
  });
  reconcileIfNeeded();
}

void AgentSessionReconciler::stop() {
  if (timer_) timer_->cancel();
  timer_.reset();
}

void AgentSessionReconciler::reconcileIfNeeded() {
  if (store_.activeSessions().empty()) return;
  environment_.background.post([this, entry = lifetime_.entry(), policies = policiesBySource_,
                                processNames = environment_.processNames, &main = environment_.main] {
    const auto names = processNames();
    main.post([this, entry, policies, names] {
      if (!entry.enter()) return;
      if (!names) {
        // Only a definite answer ends sessions; they wait for the next pass.
        platform::logLine("AgentSessionReconciler", "the process check failed; sessions kept");
        return;
      }
      std::set<AgentSource> running;
      for (const auto& [source, policy] : policies) {
        if (std::any_of(policy.processMatchers.begin(), policy.processMatchers.end(),
                        [&](const std::string& matcher) { return names->contains(matcher); })) {
          running.insert(source);
        }
      }
      applyReconciliation(running);
    });
  });
}

void AgentSessionReconciler::applyReconciliation(const std::set<AgentSource>& runningSources) {
  const auto active = store_.activeSessions();
  if (active.empty()) return;
  const auto now = environment_.clock.now();
  std::set<std::string> ending;
  for (const auto& session : active) {
    if (!runningSources.contains(session.agentSource) || shouldEnd(session, now)) ending.insert(session.id);
  }
  if (store_.endSessions(ending) && onChanged_) onChanged_();
}

bool AgentSessionReconciler::shouldEnd(const AgentSession& session, platform::Date now) const {
  const auto found = policiesBySource_.find(session.agentSource);
  const auto* policy = found == policiesBySource_.end() ? nullptr : &found->second;
  if (!session.lastEventAt) return false;
  const auto elapsed = now - *session.lastEventAt;
  if (session.phase == AgentSession::Phase::running && policy && policy->runningSilenceTimeout &&
      elapsed > *policy->runningSilenceTimeout) {
    return true;
  }
  if (elapsed <= (policy ? policy->staleAfter : AgentSessionReconciliationPolicy{}.staleAfter)) return false;
  if (!policy || !policy->transcriptRecentGrace || !session.transcriptPath) return true;
  const auto modified = environment_.modificationDate(*session.transcriptPath);
  return !modified || now - *modified >= *policy->transcriptRecentGrace;
}

std::optional<platform::Date> AgentSessionReconciler::fileModificationDate(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<platform::Date>(info.st_mtim.tv_sec) + static_cast<platform::Date>(info.st_mtim.tv_nsec) / 1e9;
}

}  // namespace tovix::agents

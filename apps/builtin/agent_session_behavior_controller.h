#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/agent_session_activity.h"
#include "apps/model/app_runtime_context.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// Mirrors the activity of one agent's sessions into held mascot requests:
// working while a session runs, waiting while it compacts and, when asked
// to, the "reading" or "thinking" action for what a running session does.
// Each session holds at most one request per slot (its activity key and its
// detail key); a slot is cleared and requested again only when its phase or
// detail changed. Driven by its app's start and stop. Main thread only.
class AgentSessionBehaviorController {
 public:
  static constexpr double kWorkingPriority = 60;
  static constexpr double kWaitingPriority = 64;
  static constexpr double kDetailPriority = 59;

  static std::shared_ptr<AgentSessionBehaviorController> create(bool reportsActivityDetail);

  bool reportsActivityDetail() const { return reportsActivityDetail_; }

  // Starts afresh: withdraws what an earlier start requested, observes the
  // agent's activity and synchronizes with the current list.
  void start(const AppRuntimeContext& context);
  // Withdraws every request made and stops observing. Safe when stopped.
  void stop();

  // "session:<id>:activity" and "session:<id>:activity.detail".
  static std::string activityKey(const std::string& sessionId);
  static std::string detailKey(const std::string& sessionId);

 private:
  using ActivityBySession = std::map<std::string, agents::AgentSessionActivity>;

  explicit AgentSessionBehaviorController(bool reportsActivityDetail) : reportsActivityDetail_(reportsActivityDetail) {}

  void synchronize(std::vector<agents::AgentSessionActivity> activities);
  void step(mascot::MascotInputTransaction& transaction, const std::string& sessionId,
            const agents::AgentSessionActivity* previous, const agents::AgentSessionActivity* current) const;
  void detailStep(mascot::MascotInputTransaction& transaction, const std::string& sessionId,
                  const agents::AgentSessionActivity* current) const;
  // The first entry of each session id wins.
  static ActivityBySession bySession(const std::vector<agents::AgentSessionActivity>& activities);

  const bool reportsActivityDetail_;
  std::optional<MascotContext> mascot_;
  std::optional<AgentSessionsContext> sessions_;
  std::optional<agents::AgentSessionActivitySubscription> subscription_;
  std::set<std::string> knownSessionIds_;
  std::optional<std::vector<agents::AgentSessionActivity>> lastActivity_;
  platform::SequenceChecker sequence_{"AgentSessionBehaviorController"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

#include "apps/builtin/agent_session_behavior_controller.h"

#include <algorithm>

#include "platform/uuid.h"

namespace tovix::apps {
namespace {

using Activity = agents::AgentSessionActivity;

bool isActive(const Activity* activity) {
  return activity && (activity->phase == Activity::Phase::running || activity->phase == Activity::Phase::compacting);
}

// An absent activity counts as a phase of its own.
bool samePhase(const Activity* previous, const Activity* current) {
  if (!previous || !current) return !previous && !current;
  return previous->phase == current->phase;
}

mascot::MascotRequestedInput heldRequest(const std::string& source, mascot::MascotInputTarget target, double priority,
                                         std::string dedupeKey) {
  return {.id = platform::Uuid::random().text(),
          .source = source,
          .appId = source,
          .target = std::move(target),
          .mode = mascot::MascotInputMode::background,
          .routingPolicy = {.delivery = mascot::MascotRoutingDelivery::settled,
                            .entry = mascot::MascotGraphEntryMode::followPath},
          .priority = priority,
          .dedupeKey = std::move(dedupeKey),
          .inputLifetime = mascot::MascotInputLifetime::held};
}

}  // namespace

std::shared_ptr<AgentSessionBehaviorController> AgentSessionBehaviorController::create(bool reportsActivityDetail) {
  return std::shared_ptr<AgentSessionBehaviorController>(new AgentSessionBehaviorController(reportsActivityDetail));
}

std::string AgentSessionBehaviorController::activityKey(const std::string& sessionId) {
  return "session:" + sessionId + ":activity";
}

std::string AgentSessionBehaviorController::detailKey(const std::string& sessionId) {
  return "session:" + sessionId + ":activity.detail";
}

void AgentSessionBehaviorController::start(const AppRuntimeContext& context) {
  sequence_.check();
  stop();
  mascot_ = context.mascot;
  sessions_ = context.agent.sessions;
  subscription_ =
      sessions_->observeActivity([this, entry = lifetime_.entry()](const std::vector<Activity>& activities) {
        if (entry.enter()) synchronize(activities);
      });
  synchronize(sessions_->currentActivity());
}

void AgentSessionBehaviorController::stop() {
  sequence_.check();
  if (subscription_ && sessions_) sessions_->stopObservingActivity(*subscription_);
  if (mascot_ && !knownSessionIds_.empty()) {
    mascot_->transactMascotInputs([&](mascot::MascotInputTransaction& transaction) {
      if (!transaction.source) return;
      for (const auto& id : knownSessionIds_) {
        transaction.clearSourceDedupeKeys.push_back({*transaction.source, activityKey(id)});
        transaction.clearSourceDedupeKeys.push_back({*transaction.source, detailKey(id)});
      }
    });
  }
  subscription_.reset();
  sessions_.reset();
  mascot_.reset();
  knownSessionIds_.clear();
  lastActivity_.reset();
}

AgentSessionBehaviorController::ActivityBySession AgentSessionBehaviorController::bySession(
    const std::vector<Activity>& activities) {
  ActivityBySession map;
  for (const auto& activity : activities) map.emplace(activity.sessionId, activity);
  return map;
}

void AgentSessionBehaviorController::synchronize(std::vector<Activity> activities) {
  std::ranges::stable_sort(activities, {}, &Activity::sessionId);
  if (lastActivity_ && *lastActivity_ == activities) return;
  if (!mascot_) return;
  const auto previous = bySession(lastActivity_.value_or(std::vector<Activity>{}));
  const auto current = bySession(activities);
  lastActivity_ = std::move(activities);

  std::set<std::string> currentIds;
  for (const auto& [id, activity] : current) currentIds.insert(id);
  std::set<std::string> ids = knownSessionIds_;
  ids.insert(currentIds.begin(), currentIds.end());
  const auto find = [](const ActivityBySession& map, const std::string& id) -> const Activity* {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
  };
  mascot_->transactMascotInputs([&](mascot::MascotInputTransaction& transaction) {
    for (const auto& id : ids) step(transaction, id, find(previous, id), find(current, id));
  });
  knownSessionIds_ = std::move(currentIds);
}

void AgentSessionBehaviorController::step(mascot::MascotInputTransaction& transaction, const std::string& sessionId,
                                          const Activity* previous, const Activity* current) const {
  if (!samePhase(previous, current)) {
    if (transaction.source) {
      transaction.clearSourceDedupeKeys.push_back({*transaction.source, activityKey(sessionId)});
      if (isActive(current)) {
        const bool running = current->phase == Activity::Phase::running;
        transaction.requestedInputs.push_back(
            heldRequest(*transaction.source,
                        mascot::MascotInputTarget::behavior(running ? mascot::MascotBehaviorFamily::working
                                                                    : mascot::MascotBehaviorFamily::waiting),
                        running ? kWorkingPriority : kWaitingPriority, activityKey(sessionId)));
      }
    }
    if (reportsActivityDetail_) detailStep(transaction, sessionId, current);
    return;
  }
  if (!reportsActivityDetail_) return;
  if (previous && current && previous->detail == current->detail) return;
  detailStep(transaction, sessionId, current);
}

void AgentSessionBehaviorController::detailStep(mascot::MascotInputTransaction& transaction,
                                                const std::string& sessionId, const Activity* current) const {
  if (!transaction.source) return;
  transaction.clearSourceDedupeKeys.push_back({*transaction.source, detailKey(sessionId)});
  if (!current || current->phase != Activity::Phase::running) return;
  if (current->detail == Activity::Detail::other) return;
  const auto action = current->detail == Activity::Detail::reading ? "reading" : "thinking";
  transaction.requestedInputs.push_back(heldRequest(*transaction.source, mascot::MascotInputTarget::action(action),
                                                    kDetailPriority, detailKey(sessionId)));
}

}  // namespace tovix::apps

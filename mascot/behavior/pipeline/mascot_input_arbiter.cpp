#include "mascot/behavior/pipeline/mascot_input_arbiter.h"

#include <algorithm>

#include "diagnostics/analytics_service.h"
#include "mascot/behavior/mascot_request_ranking.h"

namespace tovix::mascot {

MascotInputArbiter::ExpiryScheduler MascotInputArbiter::defaultExpiryScheduler(platform::Executor& main) {
  return [&main](const std::string&, double interval, std::function<void()> fire) {
    return main.postAfter(interval, std::move(fire));
  };
}

MascotInputArbiter::MascotInputArbiter(MascotResolvedInputSink& resolvedInputSink, AttentionProvider attention,
                                       ExpiryScheduler expiryScheduler, const platform::Clock& clock,
                                       diagnostics::AnalyticsService* analytics)
    : sink_(resolvedInputSink),
      attention_(std::move(attention)),
      expiryScheduler_(std::move(expiryScheduler)),
      clock_(clock),
      analytics_(analytics) {}

void MascotInputArbiter::apply(const MascotInputTransaction& transaction, platform::Date now) {
  sequence_.check();
  std::size_t removed = 0;
  for (const auto& id : transaction.clearIds) {
    removed += removeWhere([&](const auto& request) { return request.id == id; });
  }
  for (const auto& pair : transaction.clearSourceDedupeKeys) {
    removed += removeWhere(
        [&](const auto& request) { return request.source == pair.source && request.dedupeKey == pair.dedupeKey; });
  }
  for (const auto& request : transaction.requestedInputs) {
    timeline_.recordRequestAccepted(request, request);
    store(request, now);
  }
  if (!transaction.requestedInputs.empty() || removed > 0) settle(now);
}

void MascotInputArbiter::submit(const MascotRequestedInput& request, platform::Date now) {
  sequence_.check();
  timeline_.recordRequestAccepted(request, request);
  store(request, now);
  settle(now);
}

void MascotInputArbiter::clear(const std::string& id, platform::Date now) {
  if (removeWhere([&](const auto& request) { return request.id == id; }) > 0) settle(now);
}

void MascotInputArbiter::clear(const std::string& source, const std::string& dedupeKey, platform::Date now) {
  const auto removed =
      removeWhere([&](const auto& request) { return request.source == source && request.dedupeKey == dedupeKey; });
  if (removed > 0) settle(now);
}

void MascotInputArbiter::clearSource(const std::string& source, platform::Date now) {
  if (removeWhere([&](const auto& request) { return request.source == source; }) > 0) settle(now);
}

void MascotInputArbiter::reset(platform::Date now) {
  sequence_.check();
  if (requests_.empty() && expiryTasks_.empty()) return;
  for (const auto& [id, task] : expiryTasks_) task.cancel();
  expiryTasks_.clear();
  requests_.clear();
  resolveAndPublish(now);
}

void MascotInputArbiter::reactionFinished(const std::set<std::string>& requestIds, platform::Date now) {
  const auto removed = removeWhere([&](const auto& request) {
    return request.inputLifetime == MascotInputLifetime::pulse && requestIds.contains(request.id);
  });
  if (removed > 0) settle(now);
}

void MascotInputArbiter::runtimeMascotDidCommit(platform::Date now) {
  removeWhere([](const auto& request) { return request.target.isAction(); });
  settle(now);
}

void MascotInputArbiter::republish(platform::Date now) { resolveAndPublish(now); }

void MascotInputArbiter::expire(platform::Date now) {
  removeWhere([&](const auto& request) { return !isLive(request, now); });
}

void MascotInputArbiter::store(const MascotRequestedInput& request, platform::Date now) {
  recordAnalytics(request);
  if (request.dedupeKey) {
    removeWhere([&](const auto& stored) {
      return stored.source == request.source && stored.dedupeKey == request.dedupeKey;
    });
  }
  const auto sameId = std::find_if(requests_.begin(), requests_.end(),
                                   [&](const auto& stored) { return stored.id == request.id; });
  if (sameId != requests_.end()) {
    *sameId = request;
  } else {
    requests_.push_back(request);
  }
  scheduleExpiry(request, now);
}

void MascotInputArbiter::scheduleExpiry(const MascotRequestedInput& request, platform::Date now) {
  cancelTask(request.id);
  if (!request.expiresAt) return;
  const auto interval = *request.expiresAt - now;
  if (!(interval > 0)) return;
  const auto expiresAt = *request.expiresAt;
  expiryTasks_[request.id] =
      expiryScheduler_(request.id, interval, [this, entry = lifetime_.entry(), id = request.id, expiresAt] {
        if (entry.enter()) expiryFired(id, expiresAt);
      });
}

void MascotInputArbiter::expiryFired(const std::string& id, platform::Date expiresAt) {
  const auto stored =
      std::find_if(requests_.begin(), requests_.end(), [&](const auto& request) { return request.id == id; });
  if (stored != requests_.end() && isHeldForReaction(*stored, expiresAt)) {
    const auto releaseAt = expiresAt + reactionHoldSeconds;
    expiryTasks_[id] = expiryScheduler_(id, reactionHoldSeconds, [this, entry = lifetime_.entry(), id, releaseAt] {
      if (entry.enter()) clear(id, releaseAt);
    });
    return;
  }
  clear(id, expiresAt);
}

std::size_t MascotInputArbiter::removeWhere(const Predicate& matches) {
  sequence_.check();
  std::size_t removed = 0;
  std::erase_if(requests_, [&](const auto& request) {
    if (!matches(request)) return false;
    cancelTask(request.id);
    ++removed;
    return true;
  });
  return removed;
}

void MascotInputArbiter::cancelTask(const std::string& id) {
  const auto task = expiryTasks_.find(id);
  if (task == expiryTasks_.end()) return;
  task->second.cancel();
  expiryTasks_.erase(task);
}

bool MascotInputArbiter::isHeldForReaction(const MascotRequestedInput& request, platform::Date now) const {
  return request.inputLifetime == MascotInputLifetime::pulse && request.expiresAt &&
         now < *request.expiresAt + reactionHoldSeconds && isReactionPending_(request.id);
}

bool MascotInputArbiter::isLive(const MascotRequestedInput& request, platform::Date now) const {
  return !request.expiresAt || now < *request.expiresAt || isHeldForReaction(request, now);
}

MascotResolvedInputFrame MascotInputArbiter::resolveRequestedInputs(platform::Date now) const {
  MascotResolvedInputFrame frame;
  std::optional<MascotAttentionGate> attention;
  for (const auto& request : requests_) {
    if (!isLive(request, now)) continue;
    if (!attention) attention = attention_();
    if (attention->passes(request.source)) frame.activeRequestedInputs.push_back(request);
  }
  frame.winner = MascotRequestRanking::winner(frame.activeRequestedInputs);
  const auto delivered = MascotResolvedInputFrame::deliveredRequests(frame.winner, frame.activeRequestedInputs);
  for (const auto& request : frame.activeRequestedInputs) {
    const auto isDelivered =
        std::any_of(delivered.begin(), delivered.end(), [&](const auto& other) { return other.id == request.id; });
    if (!isDelivered) frame.suppressed.push_back(request);
  }
  frame.behaviorSnapshot = behaviorSnapshot(delivered, now);
  return frame;
}

MascotResolvedBehaviorInputs MascotInputArbiter::behaviorSnapshot(const std::vector<MascotRequestedInput>& delivered,
                                                                  platform::Date now) const {
  const auto group = MascotResolvedInputFrame::groupBehavior(delivered);
  if (!group) return MascotBehaviorResolver::resolve({}, MascotAttentionGate::unowned(), now);
  return MascotBehaviorResolver::resolve({*group}, attention_(), now);
}

void MascotInputArbiter::resolveAndPublish(platform::Date now) {
  sequence_.check();
  const auto frame = resolveRequestedInputs(now);
  resolvedWinner_ = frame.winner;
  timeline_.recordVerdictChange(frame);
  sink_.publishResolvedInputs(frame);
}

void MascotInputArbiter::settle(platform::Date now) {
  expire(now);
  resolveAndPublish(now);
}

void MascotInputArbiter::recordAnalytics(const MascotRequestedInput& request) const {
  if (analytics_ == nullptr) return;
  if (const auto family = request.target.family()) {
    analytics_->recordBehaviorRequested(request.source, std::string(rawValue(*family)), clock_.now());
  } else {
    analytics_->recordActionRequested(request.source, request.target.actionName(), clock_.now());
  }
}

}  // namespace tovix::mascot

#include "apps/hosting/tovix_surface_coordinator.h"

#include "apps/surface_layout/tovix_surface_layout_engine.h"

namespace tovix::apps {

namespace {

template <class Result>
Result callOr(const std::function<Result()>& provider, Result fallback = {}) {
  return provider ? provider() : std::move(fallback);
}

TovixSurfaceHostTransition transition(std::optional<bool> previouslyVisible, bool visible) {
  if (!previouslyVisible) return visible ? TovixSurfaceHostTransition::appear : TovixSurfaceHostTransition::suppress;
  if (*previouslyVisible) return visible ? TovixSurfaceHostTransition::relayout : TovixSurfaceHostTransition::suppress;
  return visible ? TovixSurfaceHostTransition::resume : TovixSurfaceHostTransition::relayout;
}

}  // namespace

TovixSurfaceCoordinator::TovixSurfaceCoordinator(TovixSurfaceDecisionStore& decisionStore,
                                                 platform::Executor& mainLoop, const platform::Clock& clock,
                                                 std::function<TovixScreenList()> screens)
    : decisionStore_(decisionStore), mainLoop_(mainLoop), clock_(clock), screens_(std::move(screens)) {}

void TovixSurfaceCoordinator::connectAppRuntime(AppRuntime app) {
  sequence_.check();
  app_ = std::move(app);
}

void TovixSurfaceCoordinator::connectOverlayRuntime(OverlayRuntime overlay) {
  sequence_.check();
  overlay_ = std::move(overlay);
}

std::optional<TovixAppSurfaceRect> TovixSurfaceCoordinator::mascotFrame() const { return callOr(overlay_.mascotFrame); }

std::shared_ptr<ui::PanelWindow> TovixSurfaceCoordinator::mascotAttachmentPanel() const {
  return callOr(overlay_.mascotAttachmentPanel);
}

std::optional<TovixAppSurfaceRect> TovixSurfaceCoordinator::mascotWindowFrame() const {
  return callOr(overlay_.mascotWindowFrame);
}

TovixAppSurfaceRect TovixSurfaceCoordinator::screenFrame() const {
  const auto list = callOr(screens_);
  if (const auto mascot = mascotFrame()) {
    for (const auto& screen : list.screens) {
      if (screen.visibleFrame.intersects(*mascot) || screen.frame.intersects(*mascot)) return screen.visibleFrame;
    }
  }
  if (list.main) return list.main->visibleFrame;
  return {0, 0, 1280, 800};
}

void TovixSurfaceCoordinator::scheduleReconciliation(const std::string& reason) {
  sequence_.check();
  pendingReconciliationReasons_.insert(reason);
  if (reconciliationScheduled_) return;
  reconciliationScheduled_ = true;
  mainLoop_.post([weak = std::weak_ptr(self_)] {
    const auto self = weak.lock();
    if (!self) return;
    auto& coordinator = **self;
    coordinator.reconciliationScheduled_ = false;
    std::string joined;
    for (const auto& pending : coordinator.pendingReconciliationReasons_) {
      joined += (joined.empty() ? "" : "+") + pending;
    }
    coordinator.pendingReconciliationReasons_.clear();
    coordinator.reconcile(joined);
  });
}

std::vector<TovixSurfaceParticipant> TovixSurfaceCoordinator::orderedHostParticipants(
    std::vector<TovixSurfaceParticipant> participants) {
  std::set<std::string> ids;
  for (const auto& participant : participants) ids.insert(participant.id);
  std::erase_if(hostOrderById_, [&](const auto& entry) { return !ids.contains(entry.first); });
  for (auto& participant : participants) {
    auto order = hostOrderById_.find(participant.id);
    if (order == hostOrderById_.end()) {
      order = hostOrderById_.emplace(participant.id, HostOrder{++nextHostSequence_, clock_.now()}).first;
    }
    participant = participant.ordered(order->second.sequence, order->second.firstSeenAt);
  }
  return participants;
}

std::vector<TovixSurfaceHostItemPlan> TovixSurfaceCoordinator::hostItems(
    const std::vector<TovixSurfaceLayoutDecision>& decisions, const std::vector<TovixSurfaceLayoutRequest>& requests) {
  const auto mounts = callOr(app_.mounts);
  std::set<std::string> keys;
  for (const auto& decision : decisions) keys.insert(decision.storageKey());
  std::erase_if(previousVisibilityByKey_, [&](const auto& entry) { return !keys.contains(entry.first); });

  std::map<std::string, std::int64_t> sequences;
  for (const auto& request : requests) sequences.emplace(request.storageKey(), request.sequence);

  std::vector<TovixSurfaceHostItemPlan> items;
  for (const auto& decision : decisions) {
    const auto key = decision.storageKey();
    const auto mount = mounts.find(key);
    if (mount == mounts.end()) continue;
    const auto previous = previousVisibilityByKey_.find(key);
    const auto itemTransition =
        transition(previous == previousVisibilityByKey_.end() ? std::nullopt : std::optional(previous->second),
                   decision.isVisible);
    previousVisibilityByKey_.insert_or_assign(key, decision.isVisible);
    const auto traits = TovixSurfaceHostTraits::resolve(decision.declaration);
    const auto sequence = sequences.find(key);
    items.push_back({
        .mount = mount->second,
        .declaration = decision.declaration,
        .requestedFrame = decision.requestedFrame,
        .finalFrame = decision.frame,
        .geometry = decision.geometry,
        .isVisible = decision.isVisible,
        .suppressionReason = decision.visibilityReason,
        .traits = traits,
        .interactiveRegions = traits.pointer == TovixSurfaceHostPointer::interactive
                                  ? std::vector<TovixAppSurfaceRect>{decision.frame}
                                  : std::vector<TovixAppSurfaceRect>{},
        .transition = itemTransition,
        .sequence = sequence == sequences.end() ? 0 : sequence->second,
    });
  }
  return items;
}

void TovixSurfaceCoordinator::reconcile(std::string_view reason) {
  sequence_.check();
  if (isReconciling_) return;
  isReconciling_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{isReconciling_};

  const auto hosts = orderedHostParticipants(callOr(overlay_.hostParticipants));
  const auto requests = callOr(app_.layoutRequests);
  const auto result = TovixSurfaceLayoutEngine::resolve(requests, {.mascotFrame = mascotFrame(),
                                                                   .screenFrame = screenFrame(),
                                                                   .mascotWindowFrame = mascotWindowFrame(),
                                                                   .hostParticipants = hosts,
                                                                   .dockLayout = overlay_.dockLayout});
  TovixSurfaceLayoutEngine::logVerdictChanges(result.decisions, result.surfaceDecisions, verdictLogCache_);
  decisionStore_.apply(result.surfaceDecisions);

  auto items = hostItems(result.decisions, requests);
  ++nextPlanGeneration_;
  const auto isVisibleItem = [&](const TovixSurfaceIdentity& identity) {
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& item) { return item.isVisible && item.mount->identity == identity; });
  };
  auto focusRequest = callOr(app_.focusRequest);
  if (focusRequest && !isVisibleItem(focusRequest->identity)) focusRequest.reset();
  auto attentionTarget = callOr(app_.attentionTarget);
  if (attentionTarget && !isVisibleItem(*attentionTarget)) attentionTarget.reset();

  TovixSurfaceHostPlan plan{.generation = nextPlanGeneration_,
                            .timestamp = clock_.now(),
                            .reason = std::string(reason),
                            .mascotWindowFrame = mascotWindowFrame(),
                            .mascotPlacementFrame = mascotFrame(),
                            .screenVisibleFrame = screenFrame(),
                            .items = std::move(items),
                            .focusRequest = std::move(focusRequest),
                            .attentionTarget = std::move(attentionTarget)};
  if (overlay_.applyDecisions) overlay_.applyDecisions(result.surfaceDecisions);
  if (app_.applyPlan) app_.applyPlan(plan);
}

}  // namespace tovix::apps

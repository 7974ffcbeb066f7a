#include "apps/hosting/tovix_surface_host_router.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "apps/surfaces/surface_timeline_ids.h"

namespace tovix::apps {

namespace {

constexpr TovixSurfaceHostClass kPanelHostClasses[] = {
    TovixSurfaceHostClass::followedBeside,    TovixSurfaceHostClass::focusedBeside,
    TovixSurfaceHostClass::passiveOverMascot, TovixSurfaceHostClass::focusedOverMascot,
    TovixSurfaceHostClass::detached,
};

}  // namespace

SemanticPanelSurfaceHost::Settings TovixSurfaceHostRouter::panelHostSettings(TovixSurfaceHostClass hostClass) {
  switch (hostClass) {
    case TovixSurfaceHostClass::followedBeside:
    case TovixSurfaceHostClass::passiveOverMascot:
      return {.hostClass = hostClass,
              .sharesPassiveRegions = true,
              .attachesToMascot = true,
              .permitsKeyboardFocus = false};
    case TovixSurfaceHostClass::focusedBeside:
    case TovixSurfaceHostClass::focusedOverMascot:
      return {.hostClass = hostClass,
              .sharesPassiveRegions = false,
              .attachesToMascot = true,
              .permitsKeyboardFocus = true};
    case TovixSurfaceHostClass::space:
    case TovixSurfaceHostClass::detached:
      break;
  }
  return {
      .hostClass = hostClass, .sharesPassiveRegions = false, .attachesToMascot = false, .permitsKeyboardFocus = true};
}

TovixSurfaceHostRouter::TovixSurfaceHostRouter(Dependencies dependencies)
    : diagnostics_(std::move(dependencies.diagnostics)),
      loop_(dependencies.loop),
      timeline_(std::move(dependencies.timeline)) {
  for (const auto hostClass : kPanelHostClasses) {
    hosts_[hostClass] = SemanticPanelSurfaceHost::make(panelHostSettings(hostClass), dependencies.panels,
                                                       dependencies.mascotAttachmentPanelProvider, timeline_);
  }
  if (dependencies.spaceHost) hosts_[TovixSurfaceHostClass::space] = std::move(dependencies.spaceHost);
}

TovixSurfaceHostRouter::~TovixSurfaceHostRouter() { deferredSpaceDiagnosticsTask_.cancel(); }

void TovixSurfaceHostRouter::apply(const TovixSurfaceHostPlan& plan) {
  sequence_.check();
  deferredSpaceDiagnosticsTask_.cancel();
  latestPlan_ = plan;

  std::vector<TovixSurfaceHostItemPlan> items;
  std::copy_if(plan.items.begin(), plan.items.end(), std::back_inserter(items),
               [this](const TovixSurfaceHostItemPlan& item) { return hosts_.contains(item.traits.targetHost); });
  std::unordered_map<TovixSurfaceIdentity, TovixSurfaceHostClass> classes;
  std::unordered_map<TovixSurfaceIdentity, std::string> presentations;
  for (const auto& item : items) {
    classes[item.mount->identity] = item.traits.targetHost;
    presentations[item.mount->identity] = item.mount->presentationId;
  }

  for (const auto& [identity, from] : hostByIdentity_) {
    const auto to = classes.find(identity);
    if (to == classes.end() || to->second == from) continue;
    const auto host = hosts_.find(from);
    const bool moved = host != hosts_.end() && host->second->relinquish(identity) != nullptr;
    emitRehosted(identity, presentations[identity], from, to->second, moved);
  }
  hostByIdentity_ = std::move(classes);

  for (const auto& [targetHost, host] : hosts_) {
    const auto hostClass = targetHost;
    auto share = plan;
    share.items.clear();
    std::copy_if(items.begin(), items.end(), std::back_inserter(share.items),
                 [hostClass](const TovixSurfaceHostItemPlan& item) { return item.traits.targetHost == hostClass; });
    host->apply(share);
  }

  const auto reported = physicalItems();
  std::vector<TovixSurfaceIdentity> pending;
  for (const auto& item : plan.items) {
    const auto& identity = item.mount->identity;
    const bool mounted = std::any_of(reported.begin(), reported.end(),
                                     [&identity](const auto& physical) { return physical.identity == identity; });
    if (item.isVisible && item.traits.targetHost == TovixSurfaceHostClass::space && !mounted) {
      pending.push_back(identity);
    }
  }
  if (diagnostics_) diagnostics_(plan, reported, pending, true);
  if (pending.empty()) return;

  const platform::TimerHandle task(std::make_shared<std::atomic<bool>>(false));
  deferredSpaceDiagnosticsTask_ = task;
  // The space host mounts into the mascot's panel on a later turn: look again
  // then.
  loop_.post([this, plan, pending, task] { lookForSpaceMounts(plan, pending, 0, task); });
}

void TovixSurfaceHostRouter::lookForSpaceMounts(const TovixSurfaceHostPlan& plan,
                                                const std::vector<TovixSurfaceIdentity>& expected, int attempt,
                                                const platform::TimerHandle& task) {
  // A cancelled task never touches the router, which may be gone.
  if (task.isCancelled() || !latestPlan_ || latestPlan_->generation != plan.generation) return;
  const auto reported = physicalItems();
  const bool allMounted = std::all_of(expected.begin(), expected.end(), [&reported](const auto& identity) {
    return std::any_of(reported.begin(), reported.end(),
                       [&identity](const auto& physical) { return physical.identity == identity; });
  });
  // After the last look the diagnostics report what is still missing.
  if (allMounted || attempt == kSpaceMountLooks - 1) {
    if (diagnostics_) diagnostics_(plan, reported, {}, false);
    return;
  }
  loop_.postAfter(kSpaceMountLookInterval,
                  [this, plan, expected, attempt, task] { lookForSpaceMounts(plan, expected, attempt + 1, task); });
}

std::vector<TovixSurfacePhysicalHostItemSnapshot> TovixSurfaceHostRouter::physicalItems() const {
  std::vector<TovixSurfacePhysicalHostItemSnapshot> items;
  for (const auto& [hostClass, host] : hosts_) {
    auto reported = host->snapshot();
    items.insert(items.end(), std::make_move_iterator(reported.begin()), std::make_move_iterator(reported.end()));
  }
  return items;
}

void TovixSurfaceHostRouter::emitRehosted(const TovixSurfaceIdentity& identity, const std::string& presentationId,
                                          TovixSurfaceHostClass from, TovixSurfaceHostClass to, bool moved) const {
  diagnostics::TovixTimelineEvent event;
  event.source = "surface-host-router";
  event.level = diagnostics::TovixTimelineLevel::core;
  event.outcome = moved ? diagnostics::TovixTimelineOutcome::success : diagnostics::TovixTimelineOutcome::failure;
  event.reason = moved ? "host_traits_changed" : "previous_host_did_not_own_mount";
  stampSurfaceIds(event, identity, presentationId);
  event.from = std::string(kTovixSurfaceHostClassNames.name(from));
  event.to = std::string(kTovixSurfaceHostClassNames.name(to));
  timeline_().emit({"surface.rehosted"}, std::move(event));
}

std::optional<TovixSurfaceIdentity> TovixSurfaceHostRouter::identity(ui::Point screenPoint) const {
  sequence_.check();
  std::optional<TovixSurfaceIdentity> best;
  std::int64_t bestSequence = 0;
  for (const auto& [hostClass, host] : hosts_) {
    auto candidate = host->identity(screenPoint);
    if (!candidate) continue;
    std::int64_t sequence = 0;
    if (latestPlan_) {
      const auto item = std::find_if(latestPlan_->items.begin(), latestPlan_->items.end(),
                                     [&candidate](const auto& item) { return item.mount->identity == *candidate; });
      if (item != latestPlan_->items.end()) sequence = item->sequence;
    }
    if (!best || sequence > bestSequence) {
      best = std::move(candidate);
      bestSequence = sequence;
    }
  }
  return best;
}

}  // namespace tovix::apps

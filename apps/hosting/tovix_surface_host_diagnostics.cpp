#include "apps/hosting/tovix_surface_host_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "apps/hosting/tovix_surface_anchor_connector.h"
#include "apps/surfaces/surface_timeline_ids.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineLevel;
using diagnostics::TovixTimelineOutcome;
using diagnostics::TovixTimelineValue;
using Object = TovixTimelineValue::Object;

constexpr auto kSource = "surface-host-router";

std::string hostName(TovixSurfaceHostClass hostClass) {
  return std::string(kTovixSurfaceHostClassNames.name(hostClass));
}

std::string transitionName(TovixSurfaceHostTransition transition) {
  return std::string(kTovixSurfaceHostTransitionNames.name(transition));
}

// The area the rectangle covers, so a negative size never shifts it.
TovixTimelineValue frameDetails(const TovixAppSurfaceRect& rect) {
  return Object{{"x", rect.minX()}, {"y", rect.minY()}, {"width", rect.extentX()}, {"height", rect.extentY()}};
}

TovixTimelineValue optionalFrame(const std::optional<TovixAppSurfaceRect>& rect) {
  return rect ? frameDetails(*rect) : TovixTimelineValue(nullptr);
}

// "{{x, y}, {width, height}}", as rectangles are written in signatures.
std::string rectText(const TovixAppSurfaceRect& rect) {
  char text[160];
  std::snprintf(text, sizeof text, "{{%.17g, %.17g}, {%.17g, %.17g}}", rect.x, rect.y, rect.width, rect.height);
  return text;
}

TovixAppSurfaceRect standardized(const TovixAppSurfaceRect& rect) {
  return {rect.minX(), rect.minY(), rect.extentX(), rect.extentY()};
}

// The covered area in whole points, halves away from zero.
TovixAppSurfaceRect rounded(const TovixAppSurfaceRect& rect) {
  return {std::round(rect.minX()), std::round(rect.minY()), std::round(rect.extentX()), std::round(rect.extentY())};
}

std::string visibilityState(const TovixSurfaceHostItemPlan& item, const TovixSurfacePhysicalHostItemSnapshot* report) {
  if (!item.isVisible) return "suppressed";
  return report && report->isVisible ? "visible" : "mounting";
}

diagnostics::TovixTimelineEvent event(TovixTimelineLevel level, std::optional<TovixTimelineOutcome> outcome) {
  diagnostics::TovixTimelineEvent event;
  event.source = kSource;
  event.level = level;
  event.outcome = outcome;
  return event;
}

}  // namespace

TovixSurfaceHostDiagnostics::TovixSurfaceHostDiagnostics(diagnostics::TovixDeveloperTimeline& timeline,
                                                         std::unique_ptr<TovixSurfaceGeometryDebugOverlay> visualizer,
                                                         BackingScaleFactor backingScaleFactor)
    : timeline_(timeline), visualizer_(std::move(visualizer)), backingScaleFactor_(std::move(backingScaleFactor)) {}

void TovixSurfaceHostDiagnostics::record(const TovixSurfaceHostPlan& plan,
                                         const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems,
                                         const std::unordered_set<TovixSurfaceIdentity>& pendingSpaceMounts,
                                         bool emitsPlanEvent) {
  sequence_.check();
  latestSnapshot_ = TovixSurfaceHostDiagnosticSnapshot{plan, physicalItems};
  if (visualizer_) {
    visualizer_->setSnapshot(*latestSnapshot_);
    visualizer_->refreshVisibility();
  }

  // Of several reports for one surface the first counts; the duplication is reported below.
  Reports reports;
  for (const auto& report : physicalItems) reports.try_emplace(report.identity, &report);
  emitMountChanges(physicalItems, reports);

  for (const auto& item : plan.items) {
    const auto found = reports.find(item.mount->identity);
    observe(plan, item, found == reports.end() ? nullptr : found->second);
  }
  if (emitsPlanEvent) emitPlanApplied(plan, reports);
  for (const auto& item : plan.items) {
    if (!item.isVisible) continue;
    const auto found = reports.find(item.mount->identity);
    emitMismatches(plan, item, found == reports.end() ? nullptr : found->second, pendingSpaceMounts);
  }
  emitMultipleHosts(physicalItems);

  const auto planned = [&plan](const TovixSurfaceIdentity& identity) {
    return std::ranges::any_of(plan.items, [&](const auto& item) { return item.mount->identity == identity; });
  };
  std::erase_if(observationSignatures_, [&](const auto& entry) { return !planned(entry.first); });
  std::erase_if(visibilityStates_, [&](const auto& entry) { return !planned(entry.first); });
}

void TovixSurfaceHostDiagnostics::emitMountChanges(
    const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems, const Reports& reports) {
  for (const auto& [identity, presentationId] : physicalPresentations_) {
    const auto current = reports.find(identity);
    if (current != reports.end() && current->second->presentationId == presentationId) continue;
    auto unmounted = event(TovixTimelineLevel::detail, TovixTimelineOutcome::success);
    stampSurfaceIds(unmounted, identity, presentationId);
    timeline_.emit({"surface.host.unmounted"}, std::move(unmounted));
  }
  for (const auto& report : physicalItems) {
    const auto previous = physicalPresentations_.find(report.identity);
    if (previous != physicalPresentations_.end() && previous->second == report.presentationId) continue;
    auto mounted = event(TovixTimelineLevel::detail, TovixTimelineOutcome::success);
    stampSurfaceIds(mounted, report.identity, report.presentationId);
    mounted.details = {{"host", hostName(report.hostClass)}};
    timeline_.emit({"surface.host.mounted"}, std::move(mounted));
  }
  physicalPresentations_.clear();
  for (const auto& [identity, report] : reports) physicalPresentations_.emplace(identity, report->presentationId);
}

void TovixSurfaceHostDiagnostics::observe(const TovixSurfaceHostPlan& plan, const TovixSurfaceHostItemPlan& item,
                                          const TovixSurfacePhysicalHostItemSnapshot* report) {
  const auto& identity = item.mount->identity;
  const auto state = visibilityState(item, report);
  const auto stored = visibilityStates_.find(identity);
  if (stored == visibilityStates_.end() || stored->second != state) {
    auto changed = event(TovixTimelineLevel::detail, std::nullopt);
    changed.reason = item.suppressionReason;
    stampSurfaceIds(changed, identity, item.mount->presentationId);
    changed.from = stored == visibilityStates_.end() ? "eligible" : stored->second;
    changed.to = state;
    changed.details = {{"visible", state == "visible"}, {"planned_visible", item.isVisible}};
    visibilityStates_.insert_or_assign(identity, state);
    timeline_.emit({"surface.visibility.changed"}, std::move(changed));
  }

  const bool panelVisible = report && report->isVisible;
  const auto signature = hostName(item.traits.targetHost) + "|" + transitionName(item.transition) + "|" +
                         (item.isVisible ? "true" : "false") + "|" + item.suppressionReason.value_or("") + "|" +
                         rectText(item.requestedFrame) + "|" + rectText(item.finalFrame) + "|" +
                         (report ? rectText(report->panelFrame) : "") + "|" +
                         (report ? rectText(report->contentFrame) : "") + "|" + (panelVisible ? "true" : "false");
  const auto previous = observationSignatures_.find(identity);
  if (previous != observationSignatures_.end() && previous->second == signature) return;
  observationSignatures_.insert_or_assign(identity, signature);

  const auto& geometry = item.geometry;
  auto observed = event(TovixTimelineLevel::diagnostic, TovixTimelineOutcome::success);
  observed.reason = item.suppressionReason;
  stampSurfaceIds(observed, identity, item.mount->presentationId);
  observed.details = {
      {"generation", plan.generation},
      {"host", hostName(item.traits.targetHost)},
      {"transition", transitionName(item.transition)},
      {"coordinate_space", "screen"},
      {"unit", "points"},
      {"backing_scale_factor", backingScaleFactor_ ? backingScaleFactor_(item.finalFrame) : 1.0},
      {"anchor", geometry.anchor},
      {"anchor_frame", frameDetails(geometry.anchorRect)},
      {"gap_points", TovixSurfaceAnchorConnector::between(geometry.anchorRect, item.finalFrame).length()},
      {"requested_frame", frameDetails(item.requestedFrame)},
      {"final_frame", frameDetails(item.finalFrame)},
      {"panel_frame", report ? frameDetails(report->panelFrame) : nullptr},
      {"content_frame", report ? frameDetails(report->contentFrame) : nullptr},
      {"planned_visible", item.isVisible},
      {"panel_present", report != nullptr},
      {"panel_visible", panelVisible},
      {"is_key", report && report->isKey},
      {"debug_reasons", geometry.debugReasons},
  };
  timeline_.emit({"surface.host.observed"}, std::move(observed));
}

void TovixSurfaceHostDiagnostics::emitPlanApplied(const TovixSurfaceHostPlan& plan, const Reports& reports) {
  TovixTimelineValue::Array items;
  for (const auto& item : plan.items) {
    const auto found = reports.find(item.mount->identity);
    const auto* report = found == reports.end() ? nullptr : found->second;
    items.emplace_back(Object{
        {"identity", item.mount->identity.storageKey()},
        {"host", hostName(item.traits.targetHost)},
        {"anchor", item.geometry.anchor},
        {"placement", item.geometry.side},
        {"track", item.geometry.track},
        {"requested_frame", frameDetails(item.requestedFrame)},
        {"final_frame", frameDetails(item.finalFrame)},
        {"actual_frame", report ? frameDetails(report->contentFrame) : nullptr},
        {"panel_frame", report ? frameDetails(report->panelFrame) : nullptr},
        {"visible", item.isVisible},
        {"suppression_reason",
         item.suppressionReason ? TovixTimelineValue(*item.suppressionReason) : TovixTimelineValue(nullptr)},
        {"transition", transitionName(item.transition)},
        {"debug_reasons", item.geometry.debugReasons},
        {"panel_id", report ? TovixTimelineValue(report->panelID) : TovixTimelineValue(nullptr)},
        {"is_key", report && report->isKey},
    });
  }
  auto applied = event(TovixTimelineLevel::diagnostic, TovixTimelineOutcome::success);
  applied.reason = plan.reason;
  applied.details = {
      {"generation", plan.generation},
      {"mascot_window_frame", optionalFrame(plan.mascotWindowFrame)},
      {"mascot_placement_frame", optionalFrame(plan.mascotPlacementFrame)},
      {"screen_visible_frame", frameDetails(plan.screenVisibleFrame)},
      {"items", std::move(items)},
  };
  timeline_.emit({"surface.host.plan.applied"}, std::move(applied));
}

void TovixSurfaceHostDiagnostics::emitMismatches(const TovixSurfaceHostPlan& plan, const TovixSurfaceHostItemPlan& item,
                                                 const TovixSurfacePhysicalHostItemSnapshot* report,
                                                 const std::unordered_set<TovixSurfaceIdentity>& pendingSpaceMounts) {
  const auto& identity = item.mount->identity;
  if (!report) {
    if (pendingSpaceMounts.contains(identity)) return;
    auto missing = event(TovixTimelineLevel::core, TovixTimelineOutcome::failure);
    missing.reason = "visible_item_missing_physical_host";
    stampSurfaceIds(missing, identity, item.mount->presentationId);
    missing.details = {{"generation", plan.generation}, {"host", hostName(item.traits.targetHost)}};
    timeline_.emit({"surface.host.mismatch"}, std::move(missing));
    return;
  }
  // A space surface must fill the mascot's panel; every other surface its planned frame.
  const bool isSpace = item.traits.targetHost == TovixSurfaceHostClass::space;
  const auto expected = rounded(isSpace ? report->panelFrame : item.finalFrame);
  if (standardized(expected) == standardized(report->contentFrame)) return;
  auto frame = event(TovixTimelineLevel::detail, TovixTimelineOutcome::success);
  frame.reason = isSpace ? "space_content_does_not_fill_host" : "planned_frame_differs_from_actual";
  stampSurfaceIds(frame, identity, item.mount->presentationId);
  frame.details = {
      {"generation", plan.generation},
      {"expected_frame", frameDetails(expected)},
      {"actual_frame", frameDetails(report->contentFrame)},
      {"panel_frame", frameDetails(report->panelFrame)},
  };
  timeline_.emit({"surface.host.mismatch"}, std::move(frame));
}

void TovixSurfaceHostDiagnostics::emitMultipleHosts(
    const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems) {
  std::vector<std::pair<const TovixSurfacePhysicalHostItemSnapshot*, TovixTimelineValue::Strings>> groups;
  for (const auto& report : physicalItems) {
    const auto group =
        std::ranges::find_if(groups, [&](const auto& g) { return g.first->identity == report.identity; });
    if (group == groups.end()) {
      groups.emplace_back(&report, TovixTimelineValue::Strings{hostName(report.hostClass)});
    } else {
      group->second.push_back(hostName(report.hostClass));
    }
  }
  for (auto& [first, hosts] : groups) {
    if (hosts.size() < 2) continue;
    std::ranges::sort(hosts);
    auto several = event(TovixTimelineLevel::core, TovixTimelineOutcome::failure);
    several.reason = "identity_mounted_in_multiple_hosts";
    stampSurfaceIds(several, first->identity, first->presentationId);
    several.details = {{"hosts", std::move(hosts)}};
    timeline_.emit({"surface.host.mismatch"}, std::move(several));
  }
}

}  // namespace tovix::apps

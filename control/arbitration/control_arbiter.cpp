#include "control/arbitration/control_arbiter.h"

#include <algorithm>
#include <set>
#include <string>

#include "control/arbitration/agent_stats_display_arbiter.h"
#include "control/arbitration/app_display_arbiter.h"
#include "control/arbitration/ranking_priority.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::control::ControlArbiter {
namespace {

using diagnostics::TovixTimelineValue;

// What the arbiter reads of each kind of item: the id it is told apart by and
// the notification whose source the gate looks at.
const platform::Uuid& itemId(const ControlToastEntry& toast) { return toast.notification.id; }
const platform::Uuid& itemId(const ActiveInteractionDisplay& card) { return card.id; }
const platform::Uuid& itemId(const AskInteractionDisplay& card) { return card.id; }
const std::string& sourceId(const ControlToastEntry& toast) { return toast.notification.sourceId; }
const std::string& sourceId(const ActiveInteractionDisplay& card) { return card.notification.sourceId; }
const std::string& sourceId(const AskInteractionDisplay& card) { return card.notification.sourceId; }

template <class Item>
std::vector<Item> visible(const std::vector<Item>& items, const ResolvedAppAttention& attention) {
  std::vector<Item> shown;
  for (const auto& item : items) {
    if (attention.passesGate(sourceId(item))) shown.push_back(item);
  }
  return shown;
}

template <class Item>
TovixTimelineValue::Strings sources(const std::vector<Item>& items) {
  TovixTimelineValue::Strings result;
  for (const auto& item : items) result.push_back(sourceId(item));
  return result;
}

// The sources of the snapshot's items whose id no visible item has.
template <class Item>
TovixTimelineValue::Strings suppressedSources(const std::vector<Item>& all, const std::vector<Item>& shown) {
  std::set<platform::Uuid> shownIds;
  for (const auto& item : shown) shownIds.insert(itemId(item));
  TovixTimelineValue::Strings result;
  for (const auto& item : all) {
    if (!shownIds.contains(itemId(item))) result.push_back(sourceId(item));
  }
  return result;
}

void logResolution(const ControlState& state, const ResolvedControlState& result) {
  TovixTimelineValue::Strings appDisplaySources;
  for (const auto& item : state.appDisplayItems) appDisplaySources.push_back(item.appId);
  const auto& stats = result.agentStatsDisplay;
  diagnostics::TovixDeveloperTimeline::current().emit(
      {"control.arbitration.resolved"},
      {.source = "control-arbiter",
       .level = diagnostics::TovixTimelineLevel::diagnostic,
       .outcome = diagnostics::TovixTimelineOutcome::success,
       .reason = result.attention.reason,
       .appId = result.attention.ownerAppId,
       .details = {
           {"attention_mode", std::string(rawValue(result.attention.mode))},
           {"attention_priority", result.attention.priority},
           {"toast_sources", sources(state.toasts)},
           {"visible_toast_sources", sources(result.visibleToasts)},
           {"suppressed_toast_sources", suppressedSources(state.toasts, result.visibleToasts)},
           {"active_interaction_sources", sources(state.activeInteractions)},
           {"visible_active_interaction_sources", sources(result.visibleActiveInteractions)},
           {"suppressed_active_interaction_sources",
            suppressedSources(state.activeInteractions, result.visibleActiveInteractions)},
           {"ask_interaction_sources", sources(state.askInteractions)},
           {"visible_ask_interaction_sources", sources(result.visibleAskInteractions)},
           {"suppressed_ask_interaction_sources",
            suppressedSources(state.askInteractions, result.visibleAskInteractions)},
           {"app_display_sources", appDisplaySources},
           {"active_app_display",
            result.activeAppDisplay ? TovixTimelineValue(result.activeAppDisplay->appId) : TovixTimelineValue()},
           {"agent_stats_visible", stats.isVisible},
           {"agent_stats_sources", TovixTimelineValue::Strings(stats.sourceAppIds.begin(), stats.sourceAppIds.end())},
       }});
}

}  // namespace

ResolvedAppAttention resolveAttention(const std::vector<AppControlState>& states) {
  const AppControlState* owner = nullptr;
  auto goesBefore = [](const AppControlState& a, const AppControlState& b) {
    if (a.attentionMode != b.attentionMode) return a.attentionMode > b.attentionMode;
    const double priorityA = rankingPriority(a.attentionPriority);
    const double priorityB = rankingPriority(b.attentionPriority);
    if (priorityA != priorityB) return priorityA > priorityB;
    if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
    return a.appId < b.appId;
  };
  for (const auto& state : states) {
    if (state.attentionMode == AppAttentionMode::background) continue;
    if (!owner || goesBefore(state, *owner)) owner = &state;
  }
  if (!owner) return ResolvedAppAttention::unowned();
  return {owner->appId, owner->attentionMode, owner->attentionPriority, owner->reason};
}

ResolvedControlState resolve(const ControlState& state, platform::Date now) {
  ResolvedControlState result;
  result.attention = resolveAttention(state.appStates);
  result.visibleToasts = visible(state.toasts, result.attention);
  result.visibleActiveInteractions = visible(state.activeInteractions, result.attention);
  result.visibleAskInteractions = visible(state.askInteractions, result.attention);
  result.activeAppDisplay = AppDisplayArbiter::resolve(state.appDisplayItems, result.attention, now).activeItem;
  result.agentStatsDisplay = AgentStatsDisplayArbiter::resolve(state.agentStats, result.attention);
  logResolution(state, result);
  return result;
}

}  // namespace tovix::control::ControlArbiter

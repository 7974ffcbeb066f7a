#include "control/surface/control_interaction_surface.h"

#include "control/arbitration/agent_stats_display_state.h"
#include "control/arbitration/app_control_states.h"
#include "control/arbitration/control_arbiter.h"
#include "control/surface/interaction_action_router.h"

namespace tovix::control {
namespace {

// Adds without overflowing into undefined behaviour: past the top it wraps.
std::int64_t wrappingSum(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

std::shared_ptr<ControlInteractionSurface> ControlInteractionSurface::create(
    ControlInteractionRegistry registry, InteractionActionRouter& actionRouter,
    ControlInteractionLifecycleEvents& lifecycleEvents, ControlNotificationSurface notificationSurface,
    const AppControlStateChannel& appControlStateChannel, const platform::Clock& clock) {
  std::shared_ptr<ControlInteractionSurface> surface(new ControlInteractionSurface(
      std::move(registry), actionRouter, lifecycleEvents, notificationSurface, appControlStateChannel, clock));
  surface->presentationChangeToken_ = lifecycleEvents.addVisibleContentChangedHandler(
      [self = surface.get(), entry = surface->lifetime_.entry()] {
        if (entry.enter()) self->visibleContentChanged();
      });
  return surface;
}

ControlInteractionSurface::ControlInteractionSurface(ControlInteractionRegistry registry,
                                                     InteractionActionRouter& actionRouter,
                                                     ControlInteractionLifecycleEvents& lifecycleEvents,
                                                     ControlNotificationSurface notificationSurface,
                                                     const AppControlStateChannel& appControlStateChannel,
                                                     const platform::Clock& clock)
    : registry_(std::move(registry)),
      actionRouter_(actionRouter),
      lifecycleEvents_(lifecycleEvents),
      notificationSurface_(notificationSurface),
      appControlStateChannel_(appControlStateChannel),
      clock_(clock) {}

ControlInteractionSurface::~ControlInteractionSurface() {
  if (presentationChangeToken_) lifecycleEvents_.remove(*presentationChangeToken_);
}

const apps::TovixSurfaceDefinition& ControlInteractionSurface::interactionSurfaceDefinition() {
  static const apps::TovixSurfaceDefinition definition(
      "host.interaction-request", apps::TovixSurfaceArchetype::panel, apps::TovixSurfaceKeyboardPolicy::modal,
      apps::TovixSurfaceCardinality::oneQueued(), apps::TovixSurfaceShortcutScope::modal,
      apps::TovixSurfaceShortcutPolicy(0x30FC));
  return definition;
}

void ControlInteractionSurface::visibleContentChanged() {
  sequence_.check();
  presentationRevision_ = wrappingSum(presentationRevision_, 1);
  presentationChanged_.emit();
}

ResolvedControlState ControlInteractionSurface::resolvedControlState() const {
  sequence_.check();
  const ControlState state{.appStates = appControlStates(appControlStateChannel_),
                           .toasts = store().orderedToastEntries(),
                           .activeInteractions = store().activeRequestDisplays(),
                           .askInteractions = store().activeAskDisplays(),
                           .appDisplayItems = {},
                           .agentStats = AgentStatsDisplayState::empty()};
  return ControlArbiter::resolve(state, clock_.now());
}

std::vector<InteractionCard> ControlInteractionSurface::activeRequestCards() const {
  const auto visible = resolvedControlState().visibleActiveInteractions;
  const auto& collapsed = store().collapsed();
  const auto target = requestShortcutTarget(visible, collapsed);
  std::vector<InteractionCard> cards;
  for (auto display = visible.rbegin(); display != visible.rend(); ++display) {
    cards.push_back(requestCard(*display, collapsed, target));
  }
  return cards;
}

std::vector<InteractionCard> ControlInteractionSurface::orderedAskCards() const {
  const auto visible = resolvedControlState().visibleAskInteractions;
  const auto& collapsed = store().collapsed();
  const auto target = askShortcutTarget(visible, collapsed);
  std::vector<InteractionCard> cards;
  for (const auto& ask : visible) cards.push_back(control::askCard(ask, collapsed, target));
  return cards;
}

std::optional<InteractionCard> ControlInteractionSurface::askCard(const platform::Uuid& id) const {
  const auto visible = resolvedControlState().visibleAskInteractions;
  const auto& collapsed = store().collapsed();
  for (const auto& ask : visible) {
    if (ask.id == id) return control::askCard(ask, collapsed, askShortcutTarget(visible, collapsed));
  }
  return std::nullopt;
}

std::optional<InteractionCard> ControlInteractionSurface::topVisibleRequestCard() const {
  const auto& collapsed = store().collapsed();
  for (const auto& display : resolvedControlState().visibleActiveInteractions) {
    if (!collapsed.contains(display.id)) return requestCard(display, collapsed, display.id);
  }
  return std::nullopt;
}

std::int64_t ControlInteractionSurface::activeRequestNotificationCount(
    const std::optional<std::set<std::string>>& allowedSourceAppIds) const {
  sequence_.check();
  if (!allowedSourceAppIds) return static_cast<std::int64_t>(store().pending().size());
  std::int64_t count = 0;
  for (const auto& display : store().activeRequestDisplays()) {
    if (allowedSourceAppIds->contains(display.notification.sourceId)) ++count;
  }
  return count;
}

std::set<std::string> ControlInteractionSurface::activeRequestSourceIds() const {
  sequence_.check();
  std::set<std::string> ids;
  for (const auto& display : store().activeRequestDisplays()) ids.insert(display.notification.sourceId);
  return ids;
}

std::int64_t ControlInteractionSurface::animationRevision() const {
  sequence_.check();
  return wrappingSum(wrappingSum(store().reloadGeneration(), store().toastGeneration()),
                     appControlStateChannel_.revision());
}

std::optional<platform::Uuid> ControlInteractionSurface::topFocusableRequestId() const {
  const auto visible = resolvedControlState().visibleActiveInteractions;
  if (visible.empty()) return std::nullopt;
  return visible.front().id;
}

std::optional<ControlInteractionSurface::ExpansionTarget> ControlInteractionSurface::topExpansionTarget() const {
  const auto resolved = resolvedControlState();
  const auto& collapsed = store().collapsed();
  for (const auto& display : resolved.visibleActiveInteractions) {
    if (!collapsed.contains(display.id)) return ExpansionTarget::activeRequest();
  }
  if (!resolved.visibleAskInteractions.empty()) return ExpansionTarget::ask(resolved.visibleAskInteractions.front().id);
  return std::nullopt;
}

void ControlInteractionSurface::toggleTopCollapse() {
  sequence_.check();
  const auto& pending = store().pending();
  const auto& collapsed = store().collapsed();
  for (const auto& row : pending) {
    if (!collapsed.contains(row.id)) return actionRouter_.collapse(row.id);
  }
  if (!pending.empty()) return actionRouter_.expand(pending.front().id);
  const auto ask = store().firstActiveAskId();
  if (!ask) return;
  if (collapsed.contains(*ask)) return actionRouter_.expand(*ask);
  actionRouter_.collapse(*ask);
}

std::vector<platform::Uuid> ControlInteractionSurface::shownPermissionRequestIds() const {
  std::vector<platform::Uuid> ids;
  for (const auto& display : resolvedControlState().visibleActiveInteractions) {
    const auto& state = display.state;
    if (state.requestStyle == InteractionRequestStyle::toolApproval && state.supportsPermissionResponse) {
      ids.push_back(display.id);
    }
  }
  return ids;
}

std::optional<platform::Uuid> ControlInteractionSurface::shortcutTargetRequestId() const {
  return requestShortcutTarget(resolvedControlState().visibleActiveInteractions, store().collapsed());
}

}  // namespace tovix::control

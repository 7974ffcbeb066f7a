#include "control/surface/control_interaction_surface.h"

namespace tovix::control {
namespace {

// The toast surface asks for attention by its lead toast's priority: only an
// urgent toast interrupts.
apps::TovixSurfaceAttention toastAttention(NotificationPriority priority) {
  using Mode = apps::TovixAppSurfaceAttentionMode;
  switch (priority) {
    case NotificationPriority::urgent:
      return {Mode::interrupt, 85};
    case NotificationPriority::high:
      return {Mode::background, 65};
    case NotificationPriority::normal:
      return {Mode::background, 55};
    case NotificationPriority::low:
      break;
  }
  return {Mode::background, 45};
}

// The first toast of the highest priority.
const ControlToastEntry& leadToast(const std::vector<ControlToastEntry>& toasts) {
  const ControlToastEntry* lead = &toasts.front();
  for (const auto& toast : toasts) {
    if (toast.notification.priority > lead->notification.priority) lead = &toast;
  }
  return *lead;
}

}  // namespace

const apps::TovixSurfaceDefinition& ControlInteractionSurface::toastSurfaceDefinition() {
  static const apps::TovixSurfaceDefinition definition(
      "host.toast", apps::TovixSurfaceArchetype::notice, apps::TovixSurfaceKeyboardPolicy::passive,
      apps::TovixSurfaceCardinality::stack(3), apps::TovixSurfaceShortcutScope::visible,
      apps::TovixSurfaceShortcutPolicy(0x342C));
  return definition;
}

std::vector<ControlInteractionSurface::ToastInteraction> ControlInteractionSurface::orderedToasts() const {
  std::vector<ToastInteraction> toasts;
  for (const auto& entry : resolvedControlState().visibleToasts) {
    toasts.push_back({entry.notification.id, entry.notification, entry.startedAt, entry.expiresAt, entry.sessionId});
  }
  return toasts;
}

std::vector<apps::TovixSurfaceParticipation> ControlInteractionSurface::surfaceParticipations() {
  const auto resolved = resolvedControlState();
  std::vector<apps::TovixSurfaceLifecycleIdentity> candidates;
  for (const auto& entry : store().orderedToastEntries()) {
    if (entry.lifecycleIdentity) candidates.push_back(*entry.lifecycleIdentity);
  }
  std::set<std::string> selected;
  for (const auto& entry : resolved.visibleToasts) {
    if (entry.lifecycleIdentity) selected.insert(entry.lifecycleIdentity->presentationId);
  }
  toastSelectionTracker_.record(candidates, selected, "host-toast-selector", toastSurfaceDefinition().id());

  std::vector<apps::TovixSurfaceParticipation> participations;
  if (!resolved.visibleActiveInteractions.empty() || !resolved.visibleAskInteractions.empty()) {
    participations.push_back(
        interactionSurfaceDefinition().participation({apps::TovixAppSurfaceAttentionMode::interrupt, 85}));
  }
  if (!resolved.visibleToasts.empty()) {
    const auto& lead = leadToast(resolved.visibleToasts);
    auto participation = toastSurfaceDefinition().participation(toastAttention(lead.notification.priority));
    participation.lifecycleIdentity = lead.lifecycleIdentity;
    participations.push_back(std::move(participation));
  }
  return participations;
}

std::optional<ControlInteractionSurface::ToastFocusTarget> ControlInteractionSurface::topFocusableToast() const {
  const auto toasts = orderedToasts();
  if (toasts.empty() || !toasts.front().sessionId) return std::nullopt;
  return ToastFocusTarget{toasts.front().id, *toasts.front().sessionId};
}

void ControlInteractionSurface::dismissOldestToast() {
  sequence_.check();
  // The live toasts come oldest first, whatever the arbiter shows.
  const auto toasts = store().orderedToastEntries();
  if (toasts.empty()) return;
  if (const auto backend = notificationSurface_.notificationChannel.backend()) {
    backend->dismissToastNotification(toasts.front().notification.id);
  }
}

}  // namespace tovix::control

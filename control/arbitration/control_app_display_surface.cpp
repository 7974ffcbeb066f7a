#include "control/arbitration/control_app_display_surface.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "control/arbitration/app_control_states.h"
#include "control/arbitration/control_arbiter.h"
#include "platform/timer_delay.h"

namespace tovix::control {

namespace {

// A wait that ends this close before the expiry time counts as on time: the
// loop's uptime and the wall clock are added in floating point.
constexpr double kExpiryToleranceSeconds = 0.001;

// The attention record's range: a finite priority within 0...100.
double attentionPriority(double priority) { return std::isnan(priority) ? 0 : std::clamp(priority, 0.0, 100.0); }

}  // namespace

struct ControlAppDisplaySurface::Resolution {
  ResolvedAppAttention attention;
  std::optional<AppDisplayItem> activeItem;
};

ControlAppDisplaySurface::MakeExpiryTask ControlAppDisplaySurface::expiryTasksOn(platform::Executor& mainLoop) {
  return [&mainLoop](double delaySeconds, std::function<void()> action) {
    return mainLoop.postAfter(delaySeconds, std::move(action));
  };
}

std::shared_ptr<ControlAppDisplaySurface> ControlAppDisplaySurface::create(
    const AppControlStateChannel& appControlStateChannel, const platform::Clock& clock, MakeExpiryTask makeExpiryTask) {
  return std::shared_ptr<ControlAppDisplaySurface>(
      new ControlAppDisplaySurface(appControlStateChannel, clock, std::move(makeExpiryTask)));
}

ControlAppDisplaySurface::ControlAppDisplaySurface(const AppControlStateChannel& appControlStateChannel,
                                                   const platform::Clock& clock, MakeExpiryTask makeExpiryTask)
    : appControlStateChannel_(appControlStateChannel), clock_(clock), makeExpiryTask_(std::move(makeExpiryTask)) {}

ControlAppDisplaySurface::~ControlAppDisplaySurface() {
  for (const auto& [appId, task] : expiryTasksByAppId_) task.cancel();
}

const apps::TovixSurfaceDefinition& ControlAppDisplaySurface::surfaceDefinition() {
  static const apps::TovixSurfaceDefinition definition(
      "host.app-display", apps::TovixSurfaceArchetype::hud, apps::TovixSurfaceKeyboardPolicy::passive,
      apps::TovixSurfaceCardinality::one(), apps::TovixSurfaceShortcutScope::none, apps::TovixSurfaceShortcutPolicy());
  return definition;
}

void ControlAppDisplaySurface::publish(const AppDisplayRequest& request, const std::string& appId) {
  sequence_.check();
  AppDisplayItem item;
  static_cast<AppDisplayRequest&>(item) = request;
  item.appId = appId;
  const Entry entry{std::move(item), ++nextGeneration_};
  itemsByAppId_.insert_or_assign(appId, entry);
  didChange();
  scheduleExpiry(entry);
}

void ControlAppDisplaySurface::clear(const std::string& appId) {
  sequence_.check();
  if (itemsByAppId_.erase(appId) == 0) return;
  if (const auto task = expiryTasksByAppId_.find(appId); task != expiryTasksByAppId_.end()) {
    task->second.cancel();
    expiryTasksByAppId_.erase(task);
  }
  didChange();
}

void ControlAppDisplaySurface::scheduleExpiry(const Entry& entry) {
  const auto& item = entry.item;
  if (const auto task = expiryTasksByAppId_.find(item.appId); task != expiryTasksByAppId_.end()) {
    task->second.cancel();
    expiryTasksByAppId_.erase(task);
  }
  if (!item.expiresAt) return;
  // Clamped: an expiry further ahead than one timer can wait re-arms when the wait ends.
  const double delay = platform::clampedTimerDelay(*item.expiresAt - clock_.now());
  expiryTasksByAppId_[item.appId] =
      makeExpiryTask_(delay, [this, lifetime = lifetime_.entry(), appId = item.appId, generation = entry.generation] {
        if (lifetime.enter()) expire(appId, generation);
      });
}

void ControlAppDisplaySurface::expire(const std::string& appId, std::uint64_t generation) {
  sequence_.check();
  const auto current = itemsByAppId_.find(appId);
  if (current == itemsByAppId_.end() || current->second.generation != generation) return;
  // Not yet due after a clamped wait; a NaN expiry counts as passed, as the arbiter treats it.
  if (*current->second.item.expiresAt - clock_.now() > kExpiryToleranceSeconds) {
    scheduleExpiry(current->second);
    return;
  }
  itemsByAppId_.erase(current);
  expiryTasksByAppId_.erase(appId);
  didChange();
}

void ControlAppDisplaySurface::didChange() {
  ++revision_;
  if (onStateChanged) onStateChanged();
  changed_.emit();
}

ControlAppDisplaySurface::Resolution ControlAppDisplaySurface::resolve() const {
  ControlState state{.appStates = appControlStates(appControlStateChannel_)};
  for (const auto& [appId, entry] : itemsByAppId_) state.appDisplayItems.push_back(entry.item);
  auto resolved = ControlArbiter::resolve(state, clock_.now());
  return {std::move(resolved.attention), std::move(resolved.activeAppDisplay)};
}

AppDisplayState ControlAppDisplaySurface::displayState() const {
  sequence_.check();
  return {resolve().activeItem};
}

std::optional<apps::TovixSurfaceParticipation> ControlAppDisplaySurface::surfaceParticipation() {
  sequence_.check();
  const auto resolution = resolve();
  const auto& active = resolution.activeItem;

  std::vector<apps::TovixSurfaceLifecycleIdentity> candidates;
  for (const auto& [appId, entry] : itemsByAppId_) {
    if (entry.item.lifecycleIdentity) candidates.push_back(*entry.item.lifecycleIdentity);
  }
  std::set<std::string> selected;
  if (active && active->lifecycleIdentity) selected.insert(active->lifecycleIdentity->presentationId);
  selectionTracker_.record(candidates, selected, "host-status-selector", surfaceDefinition().id());
  if (!active) return std::nullopt;

  const auto& attention = resolution.attention;
  apps::TovixSurfaceAttention surfaceAttention{apps::TovixAppSurfaceAttentionMode::background, active->priority};
  if (attention.ownerAppId == active->appId) {
    if (attention.mode != AppAttentionMode::background) {
      surfaceAttention.mode = apps::TovixAppSurfaceAttentionMode::exclusive;
    }
    surfaceAttention.priority = std::max(attention.priority, active->priority);
  }
  surfaceAttention.priority = attentionPriority(surfaceAttention.priority);
  auto participation = surfaceDefinition().participation(surfaceAttention);
  participation.lifecycleIdentity = active->lifecycleIdentity;
  return participation;
}

}  // namespace tovix::control

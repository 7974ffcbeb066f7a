#include "control/notifications/toast_runtime_registry.h"

#include <algorithm>
#include <cmath>

#include "platform/timer_delay.h"

namespace tovix::control {

ToastRuntimeRegistry::ToastRuntimeRegistry(platform::Executor& mainLoop, const platform::Clock& clock)
    : mainLoop_(mainLoop), clock_(clock) {}

ToastRuntimeRegistry::~ToastRuntimeRegistry() { clear(); }

void ToastRuntimeRegistry::show(const ToastNotificationDelivery& delivery, ExpiryHandler onExpire) {
  sequence_.check();
  replaceActiveToast(delivery);
  const platform::Date startedAt = clock_.now();
  const auto id = delivery.message.id;
  auto& loop = mainLoop_;
  // The handler runs on a turn after the timer's, as the owner expects: by
  // then the toast may have been dismissed, which the owner's removal handles.
  auto timer = mainLoop_.postAfter(platform::clampedTimerDelay(delivery.duration, kMinimumTimerInterval),
                                   [&loop, id, onExpire = std::move(onExpire)] {
                                     loop.post([id, onExpire] { onExpire(id); });
                                   });
  toasts_.insert_or_assign(id,
                           ToastState{.notification = delivery.message,
                                      .startedAt = startedAt,
                                      .expiresAt = startedAt + (std::isnan(delivery.duration) ? 0 : delivery.duration),
                                      .timer = timer,
                                      .sessionId = delivery.sessionId,
                                      .dedupeKey = delivery.dedupeKey,
                                      .lifecycleIdentity = delivery.lifecycleIdentity});
}

bool ToastRuntimeRegistry::dismiss(const platform::Uuid& id) {
  sequence_.check();
  const auto found = toasts_.find(id);
  if (found == toasts_.end()) return false;
  found->second.timer.cancel();
  toasts_.erase(found);
  return true;
}

bool ToastRuntimeRegistry::dismissForSession(const std::string& sessionId) {
  sequence_.check();
  return removeWhere([&](const platform::Uuid&, const ToastState& state) { return state.sessionId == sessionId; });
}

void ToastRuntimeRegistry::clear() {
  sequence_.check();
  for (const auto& [id, state] : toasts_) state.timer.cancel();
  toasts_.clear();
}

std::vector<ToastState> ToastRuntimeRegistry::orderedToasts() const {
  sequence_.check();
  std::vector<ToastState> ordered;
  ordered.reserve(toasts_.size());
  for (const auto& [id, state] : toasts_) ordered.push_back(state);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ToastState& a, const ToastState& b) { return a.startedAt < b.startedAt; });
  return ordered;
}

std::optional<platform::Uuid> ToastRuntimeRegistry::oldestToastId() const {
  const auto ordered = orderedToasts();
  if (ordered.empty()) return std::nullopt;
  return ordered.front().notification.id;
}

void ToastRuntimeRegistry::replaceActiveToast(const ToastNotificationDelivery& delivery) {
  if (!delivery.dedupeKey) return;
  removeWhere([&](const platform::Uuid&, const ToastState& state) {
    return state.notification.sourceId == delivery.message.sourceId && state.dedupeKey == delivery.dedupeKey;
  });
}

template <class Predicate>
bool ToastRuntimeRegistry::removeWhere(Predicate matches) {
  bool removed = false;
  for (auto it = toasts_.begin(); it != toasts_.end();) {
    if (matches(it->first, it->second)) {
      it->second.timer.cancel();
      it = toasts_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

}  // namespace tovix::control

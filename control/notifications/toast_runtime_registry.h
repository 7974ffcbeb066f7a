#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/notifications/notification_message.h"
#include "control/notifications/toast_notification_delivery.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::control {

// One live toast.
struct ToastState {
  NotificationMessage notification;
  platform::Date startedAt = 0;
  // Start plus the requested duration, even where the timer was clamped; a
  // duration that is not a number counts as 0.
  platform::Date expiresAt = 0;
  // The one-shot expiry timer.
  platform::TimerHandle timer;
  std::optional<std::string> sessionId;
  std::optional<std::string> dedupeKey;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;
};

// The toasts on screen now, each with its expiry timer on the main loop. The
// owner announces changes; the registry announces nothing. Main thread only.
class ToastRuntimeRegistry {
 public:
  using ExpiryHandler = std::function<void(const platform::Uuid&)>;

  // A timer runs at least this long, however short the toast.
  static constexpr double kMinimumTimerInterval = 0.1;

  ToastRuntimeRegistry(platform::Executor& mainLoop, const platform::Clock& clock);
  ~ToastRuntimeRegistry();
  ToastRuntimeRegistry(const ToastRuntimeRegistry&) = delete;
  ToastRuntimeRegistry& operator=(const ToastRuntimeRegistry&) = delete;

  // Makes the toast live, first ending silently any live toast of the same
  // source id with the same dedupe key. When its time is up, `onExpire` runs
  // with its id on a later turn of the loop; the owner removes it then.
  void show(const ToastNotificationDelivery& delivery, ExpiryHandler onExpire);
  // Ends the toast with `id` without calling its expiry handler; false when
  // none is live.
  bool dismiss(const platform::Uuid& id);
  // Ends every live toast of the session; false when there was none.
  bool dismissForSession(const std::string& sessionId);
  // Ends every live toast; no expiry handler runs.
  void clear();

  // The live toasts, oldest first (ties by id).
  std::vector<ToastState> orderedToasts() const;
  std::optional<platform::Uuid> oldestToastId() const;
  const std::map<platform::Uuid, ToastState>& toasts() const { return toasts_; }

 private:
  void replaceActiveToast(const ToastNotificationDelivery& delivery);
  // Removes the entries whose state matches and cancels their timers.
  template <class Predicate>
  bool removeWhere(Predicate matches);

  platform::Executor& mainLoop_;
  const platform::Clock& clock_;
  std::map<platform::Uuid, ToastState> toasts_;
  platform::SequenceChecker sequence_{"ToastRuntimeRegistry"};
};

}  // namespace tovix::control

#include "apps/model/app_runtime_context_guard.h"

#include "apps/model/runtime_guard_bounds.h"
#include "apps/model/runtime_guard_state.h"
#include "platform/user_characters.h"

namespace tovix::apps {
namespace {

namespace bounds = runtime_guard_bounds;

using platform::characterCount;

NotificationsContext guardedNotifications(const NotificationsContext& notifications, const SharedGuardState& state) {
  NotificationsContext guarded = notifications;
  guarded.showToastHandler =
      [state, inner = notifications.showToastHandler](const AppToastRequest& toast) -> std::optional<platform::Uuid> {
    constexpr const char* kToast = "surface.toast";
    if (!state->has(kToast)) {
      state->deny(kToast, kToast, toast.title);
      return std::nullopt;
    }
    const auto bodyLength = toast.body ? characterCount(*toast.body) : 0;
    if (!bounds::hasCharacters(toast.title, 1, 80) || bodyLength > 240 ||
        !(toast.durationSeconds >= 2 && toast.durationSeconds <= 15)) {
      state->invalid(kToast, kToast,
                     "title " + std::to_string(characterCount(toast.title)) + " body " + std::to_string(bodyLength) +
                         " ttl " + guardDetailNumber(toast.durationSeconds));
      return std::nullopt;
    }
    return inner(toast);
  };
  return guarded;
}

// A coroutine of its own, so that the state and the operation it awaits live
// in its frame and not in a closure the context may drop meanwhile.
platform::Task<void> guardedRequest(SharedGuardState state, InteractionsContext inner,
                                    control::InteractionSubmission submission) {
  if (!state->has("interaction.request")) {
    state->deny("interaction.request", "interactions.request");
    co_return;
  }
  co_await inner.request(std::move(submission));
}

AppControlContext guardedControl(const AppControlContext& control, const SharedGuardState& state) {
  constexpr const char* kAttention = "control.attention";
  return {
      .setAttention =
          [state, inner = control.setAttention](control::AppAttentionMode mode, double priority,
                                                const std::optional<std::string>& reason) {
            if (!state->has(kAttention)) return state->deny(kAttention, kAttention, reason);
            if (!bounds::isPriority(priority))
              return state->invalid(kAttention, kAttention, "priority " + guardDetailNumber(priority));
            inner(mode, priority, reason);
          },
      .clearAttention =
          [state, inner = control.clearAttention] {
            if (!state->has(kAttention)) return state->deny(kAttention, "control.clear");
            inner();
          },
  };
}

DisplayContext guardedDisplay(const DisplayContext& display, const SharedGuardState& state) {
  DisplayContext guarded = display;
  guarded.publish = [state, inner = display.publish](const control::AppDisplayRequest& request) {
    constexpr const char* kStatus = "surface.status";
    if (!state->has(kStatus)) return state->deny(kStatus, kStatus, request.title);
    const bool subtitleFits = !request.subtitle || characterCount(*request.subtitle) <= 80;
    const bool progressFits = !request.progress || (*request.progress >= 0 && *request.progress <= 1);
    if (!bounds::hasCharacters(request.title, 1, 48) || !subtitleFits || !progressFits) {
      return state->invalid(kStatus, kStatus,
                            "title " + std::to_string(characterCount(request.title)) + " progress " +
                                guardDetailNumber(request.progress.value_or(-1.0)));
    }
    inner(request);
  };
  return guarded;
}

}  // namespace

AppRuntimeContextGuard::AppRuntimeContextGuard(std::shared_ptr<AppRuntimeGuardDiagnostics> sharedDiagnostics,
                                               TovixReservedSurfaceAdapterFactory makeReservedSurfaceAdapter)
    : sharedDiagnostics_(std::move(sharedDiagnostics)),
      makeReservedSurfaceAdapter_(std::move(makeReservedSurfaceAdapter)) {}

AppRuntimeContext AppRuntimeContextGuard::guarded(const AppRuntimeContext& context, const TovixAppManifest& manifest,
                                                  const std::string& appId,
                                                  std::shared_ptr<AppRuntimeGuardDiagnostics> diagnostics) const {
  auto state = std::make_shared<RuntimeGuardState>();
  state->appId = appId;
  state->diagnostics = diagnostics ? std::move(diagnostics) : sharedDiagnostics_;
  for (const auto& permission : manifest.permissions) state->capabilities.insert(permission.rawValue);

  // The adapter's reports close over copies, not over the state that owns the adapter.
  const auto report = [appId, diagnostics = state->diagnostics](std::string outcome,
                                                                std::optional<std::string> fallbackDetail) {
    return [=](const std::string& capability, const std::string& method, const std::optional<std::string>& detail) {
      diagnostics->record(appId, capability, method, outcome, detail ? detail : fallbackDetail, std::nullopt);
    };
  };
  state->reservedSurfaces = makeReservedSurfaceAdapter_({
      .appId = appId,
      .context = context,
      .hasCapability = [capabilities = state->capabilities](
                           const std::string& capability) { return capabilities.contains(capability); },
      .deny = report("denied", std::nullopt),
      .invalid = report("invalid_payload", "invalid reserved surface request"),
  });

  AppRuntimeContext guarded = context;
  guarded.mascot = guardedMascot(context.mascot, state);
  guarded.notifications = guardedNotifications(context.notifications, state);
  guarded.interactions.request = [state, inner = context.interactions](control::InteractionSubmission submission) {
    return guardedRequest(state, inner, std::move(submission));
  };
  guarded.haptics.play = [state, inner = context.haptics.play](control::HapticFeedbackStyle style,
                                                               const std::optional<std::string>& key) {
    if (!state->has("haptic.play")) {
      state->deny("haptic.play", "haptics.play");
      return false;
    }
    return inner(style, key);
  };
  guarded.surfaces = guardedSurfaces(context.surfaces, state);
  guarded.control = guardedControl(context.control, state);
  guarded.display = guardedDisplay(context.display, state);
  guarded.storage = guardedStorage(context.storage, state);
  return guarded;
}

}  // namespace tovix::apps

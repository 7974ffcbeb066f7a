#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "apps/model/tovix_system_app.h"
#include "apps/surfaces/tovix_app_surface_control.h"
#include "diagnostics/tovix_timeline_level.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The apps runtime's one joint with the surface presenter. It makes the
// surface control (and its request store) over the presenter, wires the
// presenter's actions and exit commands, checks an action coming back from a
// surface before the running app that owns the surface gets it, and carries
// settings changes to the app that declares them. Failed deliveries are
// recorded as "surface.action.failed" (source "surface-action-router").
// Main thread only.
class TovixAppRuntimeGateway {
 public:
  using Apps = std::span<const std::shared_ptr<TovixSystemApp>>;

  // Takes over the presenter's onAction, onExitCommand and onDismissRequested.
  // `makeId` makes the request store's presentation and instance ids (random
  // UUID texts by default).
  static std::shared_ptr<TovixAppRuntimeGateway> create(std::shared_ptr<TovixAppSurfacePresenting> surfacePresenter,
                                                        const platform::Clock& clock, platform::Executor& mainLoop,
                                                        TovixSurfaceRequestStore::MakeId makeId = {});
  TovixAppRuntimeGateway(const TovixAppRuntimeGateway&) = delete;
  TovixAppRuntimeGateway& operator=(const TovixAppRuntimeGateway&) = delete;

  // An action sent by a surface; answers whether it was delivered. The
  // runtime manager sets it and calls deliverSurfaceAction with its running apps.
  std::function<bool(const TovixSurfaceIdentity&, const std::string& actionId,
                     const std::optional<agents::AnyCodable>& payload)>
      onSurfaceAction;
  // The ids of the apps with at least one mounted surface, after each change.
  std::function<void(const std::set<std::string>&)> onMountedSurfacesChanged;

  TovixAppSurfacePresenting& surfacePresenter() const { return surfaceControl_->presenter(); }
  TovixAppSurfaceControl& surfaceControl() const { return *surfaceControl_; }

  // Hands the action to the running app that owns the surface when the app
  // runs, the payload keeps the payload bounds and the app declares the
  // action on that surface; otherwise records why and answers false.
  bool deliverSurfaceAction(Apps runningApps, const TovixSurfaceIdentity& identity, const std::string& action,
                            const std::optional<agents::AnyCodable>& payload);
  void recordSurfaceActionFailure(const TovixSurfaceIdentity& identity, const std::string& action,
                                  diagnostics::TovixTimelineOutcome outcome, const std::string& reason);
  // Escape sent to the app surface with that storage key by the host's command router.
  bool requestSurfaceExit(const std::string& surfaceID);
  // Whether the running app declares the setting and was told of its change.
  bool deliverSettingsChanged(Apps runningApps, const std::string& appId, const std::string& name);

 private:
  explicit TovixAppRuntimeGateway(std::shared_ptr<TovixAppSurfaceControl> surfaceControl)
      : surfaceControl_(std::move(surfaceControl)) {}

  // How an exit's action travels: the same road as a surface's own actions, without payload.
  TovixAppSurfaceControl::DeliverAction exitDelivery();

  std::shared_ptr<TovixAppSurfaceControl> surfaceControl_;
  platform::SequenceChecker sequence_{"TovixAppRuntimeGateway"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

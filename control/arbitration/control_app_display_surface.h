#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_definition.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"
#include "control/arbitration/app_control_state_channel.h"
#include "control/arbitration/app_display_item.h"
#include "control/arbitration/app_display_request.h"
#include "control/arbitration/app_display_state.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// The app display HUD: the latest status item of each app, each removed when
// its expiry time comes or its app clears it. Which item shows, and how the
// HUD takes part in surface arbitration, is resolved afresh on every read.
// Main thread only.
class ControlAppDisplaySurface {
 public:
  // Starts a wait of `delaySeconds` (already clamped to what a timer can
  // wait) that runs the action on the main thread unless cancelled first.
  using MakeExpiryTask = std::function<platform::TimerHandle(double delaySeconds, std::function<void()> action)>;

  // Waits on the loop's timers.
  static MakeExpiryTask expiryTasksOn(platform::Executor& mainLoop);

  static std::shared_ptr<ControlAppDisplaySurface> create(const AppControlStateChannel& appControlStateChannel,
                                                          const platform::Clock& clock,
                                                          MakeExpiryTask makeExpiryTask);
  ~ControlAppDisplaySurface();
  ControlAppDisplaySurface(const ControlAppDisplaySurface&) = delete;
  ControlAppDisplaySurface& operator=(const ControlAppDisplaySurface&) = delete;

  // "host.app-display": a passive HUD, one at a time, without shortcuts.
  static const apps::TovixSurfaceDefinition& surfaceDefinition();

  // Replaces the app's item and restarts its expiry wait.
  void publish(const AppDisplayRequest& request, const std::string& appId);
  // Removes the app's item and cancels its wait; nothing happens without one.
  void clear(const std::string& appId);

  AppDisplayState displayState() const;
  // The HUD's entry into surface arbitration; absent while no item shows.
  // Every read tells the selection tracker which item presentations showed.
  std::optional<apps::TovixSurfaceParticipation> surfaceParticipation();

  std::int64_t revision() const { return revision_; }
  // Called after every change of the items. The central store sets it.
  std::function<void()> onStateChanged;
  // Called after every change of the items, after onStateChanged.
  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  ControlAppDisplaySurface(const AppControlStateChannel& appControlStateChannel, const platform::Clock& clock,
                           MakeExpiryTask makeExpiryTask);

  struct Resolution;
  Resolution resolve() const;
  // An item as published: its generation tells a wait for it from a wait for
  // an earlier item of the same app, even when the two are equal.
  struct Entry {
    AppDisplayItem item;
    std::uint64_t generation = 0;
  };

  void scheduleExpiry(const Entry& entry);
  void expire(const std::string& appId, std::uint64_t generation);
  void didChange();

  const AppControlStateChannel& appControlStateChannel_;
  const platform::Clock& clock_;
  MakeExpiryTask makeExpiryTask_;
  std::map<std::string, Entry> itemsByAppId_;
  std::uint64_t nextGeneration_ = 0;
  std::map<std::string, platform::TimerHandle> expiryTasksByAppId_;
  apps::TovixSurfaceProjectionSelectionTracker selectionTracker_;
  std::int64_t revision_ = 0;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"ControlAppDisplaySurface"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::control

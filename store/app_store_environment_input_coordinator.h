#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "environment/environment_input_monitoring.h"
#include "mascot/behavior/mascot_behavior_payload.h"
#include "mascot/behavior/mascot_input.h"
#include "mascot/behavior/mascot_overlay_input_update.h"
#include "mascot/behavior/mascot_routing_policy.h"
#include "mascot/behavior/pipeline/event_bus.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "store/mascot_overlay_runtime_surface.h"

namespace tovix::store {

// Joins the environment and the overlay on the mascot input bus. Outward,
// every environment condition is published as a raw input from
// "environment". Back, every resolved input reaches the overlay's player:
// inputs of one resolved frame are collected and delivered together on the
// next loop turn, a frame older than the newest one seen is dropped except for
// the action clears it would otherwise leave switched on, and each delivered
// input is published again at the canvas stage from "overlay". Main thread
// only.
class AppStoreEnvironmentInputCoordinator final {
 public:
  struct Dependencies {
    environment::EnvironmentInputMonitoring& environmentMonitor;
    mascot::MascotInputBus& bus;
    // The overlay's surface right now; null while no overlay is attached.
    std::function<MascotOverlayRuntimeSurface*()> overlayRuntimeSurface;
    // Where a frame's delivery runs, after the inputs published with it.
    platform::WorkQueue& mainLoop;
    const platform::Clock& clock;
  };

  // The monitor, the bus and the loop must outlive the coordinator.
  static std::shared_ptr<AppStoreEnvironmentInputCoordinator> make(Dependencies dependencies);
  AppStoreEnvironmentInputCoordinator(const AppStoreEnvironmentInputCoordinator&) = delete;
  AppStoreEnvironmentInputCoordinator& operator=(const AppStoreEnvironmentInputCoordinator&) = delete;

  // Subscribes to resolved inputs and becomes the monitor's consumer, both
  // holding the coordinator weakly; does nothing while installed.
  void install();
  // Stops the monitor, lets go of it and of the bus, and forgets every frame.
  void stop();

 private:
  struct LatestResolvedInputValue {
    std::int64_t sequence = 0;
    mascot::ConditionValue value;
  };

  struct PendingResolvedFrame {
    std::vector<mascot::MascotOverlayInputUpdate> updates;
    std::vector<mascot::MascotInput> canvasInputs;
    std::optional<std::string> evaluationInputName;
    std::optional<std::int64_t> sequence;
    std::optional<mascot::MascotRoutingPolicy> routingPolicy;
    std::optional<mascot::MascotBehaviorPayload> payload;
    std::optional<mascot::MascotOverlayInputOptions> options;
    bool flushScheduled = false;
  };

  explicit AppStoreEnvironmentInputCoordinator(Dependencies dependencies) : dependencies_(std::move(dependencies)) {}

  // True when the input belongs to a resolved frame and was collected.
  bool bufferResolvedFrameInput(const mascot::MascotInput& input, const mascot::ConditionValue& value);
  void deliverResolvedInput(const mascot::MascotInput& input, const mascot::ConditionValue& value);
  void flushResolvedFrame(const std::string& id);
  void deliverStaleClears(const PendingResolvedFrame& frame);
  void deliverCanvasProof(const mascot::MascotInput& input);

  Dependencies dependencies_;
  std::optional<mascot::MascotInputSubscription> overlayInputSubscription_;
  std::map<std::string, PendingResolvedFrame> pendingResolvedFrames_;
  std::optional<std::int64_t> latestSeenResolvedFrameSequence_;
  std::map<std::string, LatestResolvedInputValue> latestSeenResolvedValueByName_;
  platform::SequenceChecker sequence_{"AppStoreEnvironmentInputCoordinator"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store

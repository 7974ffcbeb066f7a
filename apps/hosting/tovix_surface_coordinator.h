#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/hosting/tovix_surface_host_plan.h"
#include "apps/surface_layout/tovix_surface_decision_store.h"
#include "apps/surface_layout/tovix_surface_layout_decision.h"
#include "apps/surface_layout/tovix_surface_layout_request.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// One display: its whole frame and the part windows may use.
struct TovixScreen {
  TovixAppSurfaceRect frame;
  TovixAppSurfaceRect visibleFrame;
};

// The displays in the platform's order, and the main one when there is one.
struct TovixScreenList {
  std::vector<TovixScreen> screens;
  std::optional<TovixScreen> main;
};

// Where every layout pass starts: gathers the apps' mounted surfaces and the
// overlay's host elements, runs the layout engine over them, publishes the
// participant decisions to the decision store and the overlay, and hands a
// host plan to the surface hosts. Main thread only.
class TovixSurfaceCoordinator {
 public:
  // The app surface presenter's side. Each callback may be left empty.
  struct AppRuntime {
    std::function<std::vector<TovixSurfaceLayoutRequest>()> layoutRequests;
    // Keyed by the storage key of the mount's surface identity.
    std::function<std::map<std::string, std::shared_ptr<const TovixSurfaceMount>>()> mounts;
    std::function<std::optional<TovixSurfaceFocusRequest>()> focusRequest;
    std::function<std::optional<TovixSurfaceIdentity>()> attentionTarget;
    std::function<void(const TovixSurfaceHostPlan&)> applyPlan;
  };

  // The overlay's side. Each callback may be left empty.
  struct OverlayRuntime {
    std::function<std::optional<TovixAppSurfaceRect>()> mascotFrame;
    // The frame of the mascot's overlay panel, when there is one.
    std::function<std::optional<TovixAppSurfaceRect>()> mascotWindowFrame;
    // The mascot's overlay panel, which attached surface panels ride on;
    // null until the overlay is up.
    std::function<std::shared_ptr<ui::PanelWindow>()> mascotAttachmentPanel;
    std::function<std::vector<TovixSurfaceParticipant>()> hostParticipants;
    std::function<void(const std::vector<TovixSurfaceParticipantDecision>&)> applyDecisions;
    TovixSurfaceDockLayoutPolicy dockLayout;
  };

  // `mainLoop` runs deferred passes; `screens` lists the displays.
  TovixSurfaceCoordinator(TovixSurfaceDecisionStore& decisionStore, platform::Executor& mainLoop,
                          const platform::Clock& clock, std::function<TovixScreenList()> screens);
  TovixSurfaceCoordinator(const TovixSurfaceCoordinator&) = delete;
  TovixSurfaceCoordinator& operator=(const TovixSurfaceCoordinator&) = delete;

  // Wire one side each; neither runs a pass.
  void connectAppRuntime(AppRuntime app);
  void connectOverlayRuntime(OverlayRuntime overlay);

  // One layout pass now; ignored while a pass runs.
  void reconcile(std::string_view reason);
  // One pass in a later turn of the main loop for all reasons asked for
  // until then, joined sorted with "+".
  void scheduleReconciliation(const std::string& reason);

  // The visible frame of the screen under the mascot, else of the main
  // screen, else 1280 x 800 at the origin.
  TovixAppSurfaceRect screenFrame() const;
  std::optional<TovixAppSurfaceRect> mascotFrame() const;
  std::shared_ptr<ui::PanelWindow> mascotAttachmentPanel() const;

 private:
  struct HostOrder {
    std::int64_t sequence;
    platform::Date firstSeenAt;
  };

  std::vector<TovixSurfaceParticipant> orderedHostParticipants(std::vector<TovixSurfaceParticipant> participants);
  std::vector<TovixSurfaceHostItemPlan> hostItems(const std::vector<TovixSurfaceLayoutDecision>& decisions,
                                                  const std::vector<TovixSurfaceLayoutRequest>& requests);
  std::optional<TovixAppSurfaceRect> mascotWindowFrame() const;

  platform::SequenceChecker sequence_{"TovixSurfaceCoordinator"};
  TovixSurfaceDecisionStore& decisionStore_;
  platform::Executor& mainLoop_;
  const platform::Clock& clock_;
  std::function<TovixScreenList()> screens_;
  AppRuntime app_;
  OverlayRuntime overlay_;
  std::map<std::string, TovixSurfaceVerdictLogSnapshot> verdictLogCache_;
  std::map<std::string, HostOrder> hostOrderById_;
  std::int64_t nextHostSequence_ = 0;
  std::int64_t nextPlanGeneration_ = 0;
  std::map<std::string, bool> previousVisibilityByKey_;
  bool isReconciling_ = false;
  bool reconciliationScheduled_ = false;
  std::set<std::string> pendingReconciliationReasons_;
  // Deferred passes hold this weakly and do nothing once it is gone.
  std::shared_ptr<TovixSurfaceCoordinator*> self_ = std::make_shared<TovixSurfaceCoordinator*>(this);
};

}  // namespace tovix::apps

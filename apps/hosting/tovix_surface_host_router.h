#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "apps/hosting/semantic_panel_surface_host.h"
#include "apps/hosting/tovix_surface_hosting.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// Splits each host plan between the physical hosts, one per host class: five
// panel hosts it makes itself and the space host it is given. Surfaces whose
// class changed leave their old host first. Main thread only.
class TovixSurfaceHostRouter {
 public:
  // Receives every applied plan with what the hosts report;
  // `pendingSpaceMounts` lists the visible space surfaces not yet in the
  // mascot's panel, and `emitsPlanEvent` is false for the later looks at them.
  using DiagnosticsRecorder = std::function<void(
      const TovixSurfaceHostPlan& plan, const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems,
      const std::vector<TovixSurfaceIdentity>& pendingSpaceMounts, bool emitsPlanEvent)>;

  // How often and how far apart the router looks again for missing space
  // surfaces.
  static constexpr int kSpaceMountLooks = 20;
  static constexpr double kSpaceMountLookInterval = 0.010;

  struct Dependencies {
    ui::PanelWindowFactory& panels;
    SemanticPanelSurfaceHost::MascotPanelProvider mascotAttachmentPanelProvider;
    // Serves the space class; without one, space items reach no host.
    std::shared_ptr<TovixSurfaceHosting> spaceHost;
    DiagnosticsRecorder diagnostics;
    // The main loop, on which the later looks at space surfaces run.
    platform::Executor& loop;
    SemanticPanelSurfaceHost::TimelineProvider timeline = &diagnostics::TovixDeveloperTimeline::current;
  };

  explicit TovixSurfaceHostRouter(Dependencies dependencies);
  ~TovixSurfaceHostRouter();
  TovixSurfaceHostRouter(const TovixSurfaceHostRouter&) = delete;
  TovixSurfaceHostRouter& operator=(const TovixSurfaceHostRouter&) = delete;

  // The settings with which the router makes the panel host of a class.
  static SemanticPanelSurfaceHost::Settings panelHostSettings(TovixSurfaceHostClass hostClass);

  void apply(const TovixSurfaceHostPlan& plan);
  // The surface that takes a pointer event at a screen point: of the hosts'
  // answers, the one shown last.
  std::optional<TovixSurfaceIdentity> identity(ui::Point screenPoint) const;

  const std::map<TovixSurfaceHostClass, std::shared_ptr<TovixSurfaceHosting>>& hosts() const { return hosts_; }
  // The class that holds each surface after the last plan.
  const std::unordered_map<TovixSurfaceIdentity, TovixSurfaceHostClass>& hostByIdentity() const {
    return hostByIdentity_;
  }
  // For a surface that the caller took down itself.
  void forgetHost(const TovixSurfaceIdentity& identity) { hostByIdentity_.erase(identity); }

 private:
  std::vector<TovixSurfacePhysicalHostItemSnapshot> physicalItems() const;
  void emitRehosted(const TovixSurfaceIdentity& identity, const std::string& presentationId, TovixSurfaceHostClass from,
                    TovixSurfaceHostClass to, bool moved) const;
  void lookForSpaceMounts(const TovixSurfaceHostPlan& plan, const std::vector<TovixSurfaceIdentity>& expected,
                          int attempt, const platform::TimerHandle& task);

  std::map<TovixSurfaceHostClass, std::shared_ptr<TovixSurfaceHosting>> hosts_;
  DiagnosticsRecorder diagnostics_;
  platform::Executor& loop_;
  SemanticPanelSurfaceHost::TimelineProvider timeline_;
  std::unordered_map<TovixSurfaceIdentity, TovixSurfaceHostClass> hostByIdentity_;
  std::optional<TovixSurfaceHostPlan> latestPlan_;
  // Cancelled by the next plan and when the router goes.
  platform::TimerHandle deferredSpaceDiagnosticsTask_;
  platform::SequenceChecker sequence_{"TovixSurfaceHostRouter"};
};

}  // namespace tovix::apps

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "apps/hosting/tovix_surface_geometry_debug_overlay.h"
#include "apps/hosting/tovix_surface_host_diagnostic_snapshot.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// Compares each applied host plan with what the hosts report and writes the
// differences to the developer timeline: surfaces mounted and unmounted,
// visibility changes, what each surface looks like when that changes, and
// mismatches (a visible surface no host shows, a frame off, a surface in two
// hosts). Keeps the latest plan with the reports for the debug overlay.
// Never fails. Main thread only.
class TovixSurfaceHostDiagnostics {
 public:
  // The backing scale factor of the screen that shows a frame.
  using BackingScaleFactor = std::function<double(const TovixAppSurfaceRect&)>;

  // `visualizer` may be null; without `backingScaleFactor` every screen counts as 1.
  explicit TovixSurfaceHostDiagnostics(diagnostics::TovixDeveloperTimeline& timeline,
                                       std::unique_ptr<TovixSurfaceGeometryDebugOverlay> visualizer = nullptr,
                                       BackingScaleFactor backingScaleFactor = {});

  // After every applied plan, with all hosts' snapshots concatenated. Visible
  // space surfaces in `pendingSpaceMounts` are still on their way and not yet
  // reported missing.
  void record(const TovixSurfaceHostPlan& plan, const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems,
              const std::unordered_set<TovixSurfaceIdentity>& pendingSpaceMounts, bool emitsPlanEvent);

  const std::optional<TovixSurfaceHostDiagnosticSnapshot>& latestSnapshot() const { return latestSnapshot_; }

 private:
  using Reports = std::unordered_map<TovixSurfaceIdentity, const TovixSurfacePhysicalHostItemSnapshot*>;

  void emitMountChanges(const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems, const Reports& reports);
  void observe(const TovixSurfaceHostPlan& plan, const TovixSurfaceHostItemPlan& item,
               const TovixSurfacePhysicalHostItemSnapshot* report);
  void emitPlanApplied(const TovixSurfaceHostPlan& plan, const Reports& reports);
  void emitMismatches(const TovixSurfaceHostPlan& plan, const TovixSurfaceHostItemPlan& item,
                      const TovixSurfacePhysicalHostItemSnapshot* report,
                      const std::unordered_set<TovixSurfaceIdentity>& pendingSpaceMounts);
  void emitMultipleHosts(const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physicalItems);

  diagnostics::TovixDeveloperTimeline& timeline_;
  std::unique_ptr<TovixSurfaceGeometryDebugOverlay> visualizer_;
  BackingScaleFactor backingScaleFactor_;
  std::optional<TovixSurfaceHostDiagnosticSnapshot> latestSnapshot_;
  std::unordered_map<TovixSurfaceIdentity, std::string> observationSignatures_;
  std::unordered_map<TovixSurfaceIdentity, std::string> visibilityStates_;
  std::unordered_map<TovixSurfaceIdentity, std::string> physicalPresentations_;
  platform::SequenceChecker sequence_{"TovixSurfaceHostDiagnostics"};
};

}  // namespace tovix::apps

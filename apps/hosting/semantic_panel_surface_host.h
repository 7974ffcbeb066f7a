#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/hosting/panel_region.h"
#include "apps/hosting/panel_region_groups.h"
#include "apps/hosting/tovix_surface_hosting.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// Shows the surfaces of one panel host class in borderless panels of their
// own. Passive surfaces that let the mouse through and lie close together may
// share a panel; panels of attached classes ride on the mascot's panel. Main
// thread only; its panels' callbacks reach it only while it lives.
class SemanticPanelSurfaceHost final : public TovixSurfaceHosting {
 public:
  // The mascot's panel now, or null when no mascot is up.
  using MascotPanelProvider = std::function<std::shared_ptr<ui::PanelWindow>()>;
  using TimelineProvider = std::function<diagnostics::TovixDeveloperTimeline&()>;

  struct Settings {
    TovixSurfaceHostClass hostClass = TovixSurfaceHostClass::detached;
    // Passive, mouse-transparent neighbours share one panel.
    bool sharesPassiveRegions = false;
    // Panels ride on the mascot panel, and the mascot keeps the pointer over
    // its own panel for the beside classes.
    bool attachesToMascot = false;
    // Panels with a non-passive surface may take keyboard focus.
    bool permitsKeyboardFocus = false;
  };

  static constexpr double kFadeInSeconds = 0.22;
  static constexpr double kFadeOutSeconds = 0.18;

  static std::shared_ptr<SemanticPanelSurfaceHost> make(
      Settings settings, ui::PanelWindowFactory& panels, MascotPanelProvider mascotAttachmentPanelProvider,
      TimelineProvider timeline = &diagnostics::TovixDeveloperTimeline::current);

  TovixSurfaceHostClass hostClass() const override { return settings_.hostClass; }
  void apply(const TovixSurfaceHostPlan& plan) override;
  std::shared_ptr<const TovixSurfaceMount> relinquish(const TovixSurfaceIdentity& identity) override;
  void unmount(const TovixSurfaceIdentity& identity, TovixSurfaceHostTransition transition,
               std::function<void()> completion) override;
  bool requestFocus(const TovixSurfaceIdentity& identity) override;
  bool hasKeyboardFocus(const TovixSurfaceIdentity& identity) const override;
  std::optional<TovixSurfaceIdentity> identity(ui::Point screenPoint) const override;
  bool owns(const ui::PanelWindow& panel) const override;
  std::vector<TovixSurfacePhysicalHostItemSnapshot> snapshot() const override;

 private:
  struct Entry {
    std::shared_ptr<const TovixSurfaceMount> mount;
    TovixSurfaceHostItemPlan plan;
    // Laid out in a panel at least once, so it never fades in again.
    bool didAnimateIn = false;
  };

  SemanticPanelSurfaceHost(Settings settings, ui::PanelWindowFactory& panels,
                           MascotPanelProvider mascotAttachmentPanelProvider, TimelineProvider timeline);

  std::string eventSource() const;
  void emit(const char* name, const Entry& entry, diagnostics::TovixTimelineOutcome outcome,
            diagnostics::TovixTimelineDetails details) const;

  Entry* entry(const TovixSurfaceIdentity& identity);
  const Entry* entry(const TovixSurfaceIdentity& identity) const;
  // Drops the entry and takes its content out of its panel; the entry, if held.
  std::optional<Entry> take(const TovixSurfaceIdentity& identity);
  // The region that shows the surface now, removed from the surface's records.
  std::shared_ptr<PanelRegion> detachFromRegion(const TovixSurfaceIdentity& identity);
  std::shared_ptr<PanelRegion> regionOf(const TovixSurfaceIdentity& identity) const;

  void reconcileRegions(const TovixSurfaceHostPlan& plan);
  std::shared_ptr<PanelRegion> makeRegion(const std::string& key);
  void configure(PanelRegion& region, const PanelRegionGroup& group);
  void attach(PanelRegion& region, const PanelRegionGroup& group);
  void close(PanelRegion& region);
  void installCallbacks(PanelRegion& region);

  void applyFocusRequest(const std::optional<TovixSurfaceFocusRequest>& request);
  // The surface of `panel` that holds keyboard focus, if any.
  const Entry* focusedEntry(const ui::PanelWindow& panel) const;
  bool mascotOwnsPointer(ui::Point screenPoint) const;

  Settings settings_;
  ui::PanelWindowFactory& panels_;
  MascotPanelProvider mascotAttachmentPanelProvider_;
  TimelineProvider timeline_;
  // In the order the surfaces arrived.
  std::vector<Entry> entries_;
  std::map<std::string, std::shared_ptr<PanelRegion>> regions_;
  std::unordered_map<TovixSurfaceIdentity, std::string> regionKeyByIdentity_;
  std::optional<TovixSurfaceFocusRequest> appliedFocusRequest_;
  platform::SequenceChecker sequence_{"SemanticPanelSurfaceHost"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

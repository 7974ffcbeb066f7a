#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/hosting/tovix_app_presented_surface.h"
#include "apps/hosting/tovix_app_surface_renderer.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "apps/hosting/tovix_surface_attention_coordinator.h"
#include "apps/hosting/tovix_surface_coordinator.h"
#include "apps/hosting/tovix_surface_host_router.h"
#include "apps/surfaces/tovix_app_surface_presenting.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// Puts the built-in apps' surfaces on screen: the renderer builds each
// surface's content and mount, the layout coordinator places them in a host
// plan, and the host router hands the plan to the panel and space hosts.
// Also decides which surface has keyboard focus, holds the user's attention
// and owns Escape, and reports that owner as the global command route.
// Reports as "surface-presenter", "surface-focus" and "surface-keyboard".
// Main thread only; everything it hands out reaches it only while it lives.
class TovixAppSurfacePresenter final : public TovixAppSurfacePresenting {
 public:
  struct Dependencies {
    // Must outlive the presenter, as must the registry, panels, loop and clock.
    TovixSurfaceCoordinator& surfaceCoordinator;
    const TovixNativeSurfaceRegistry& nativeSurfaceRegistry;
    ui::PanelWindowFactory& panels;
    platform::Executor& loop;
    const platform::Clock& clock;
    // Serves the space class; without one, space surfaces are not shown.
    std::shared_ptr<TovixSurfaceHosting> spaceHost;
    // Receives every plan with what the hosts report; may be left empty.
    TovixSurfaceHostRouter::DiagnosticsRecorder diagnostics;
  };
  using RouteChanged = std::function<void(const std::optional<TovixSurfaceCommandRoute>&)>;

  // Connects the presenter to the coordinator as its app side.
  static std::shared_ptr<TovixAppSurfacePresenter> make(Dependencies dependencies);
  TovixAppSurfacePresenter(const TovixAppSurfacePresenter&) = delete;
  TovixAppSurfacePresenter& operator=(const TovixAppSurfacePresenter&) = delete;

  // Told the app surface that owns Escape whenever it changes, absent when none does.
  RouteChanged onGlobalCommandRouteChanged;

  std::optional<std::string> show(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId, const std::string& presentationId,
                                  const Props& props) override;
  std::optional<std::string> update(const std::string& appId, const std::string& surfaceId,
                                    const std::optional<std::string>& instanceId, const Props& props) override;
  std::optional<std::string> hide(const std::string& appId, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId) override;
  void clear(const std::string& appId) override;
  TovixSurfaceKeyboardState keyboardState() const override;

  // The coordinator's plan consumer: new geometry to the contents, the plan
  // to the hosts, then the command route.
  void apply(const TovixSurfaceHostPlan& plan);

  // Gives keyboard focus to the app's surface that asks for it on open; the
  // surface that took it, absent when none did.
  std::optional<TovixSurfaceIdentity> requestKeyboardFocus(const std::string& appId);
  // The user pressed the mouse at a screen point: a surface whose Escape
  // lives while it holds attention takes it there; anything else clears it.
  void handlePointerIntent(ui::Point screenPoint);
  // The user's keys went to something other than the surfaces.
  void handleExternalSurfaceKeyboardIntent();
  // Reports the current route even when it did not change.
  void republishGlobalCommandRoute();

 private:
  using Surfaces = std::map<std::string, std::shared_ptr<TovixAppPresentedSurface>>;

  explicit TovixAppSurfacePresenter(Dependencies dependencies);
  void connect();

  std::vector<TovixSurfaceLayoutRequest> layoutRequests() const;
  std::map<std::string, std::shared_ptr<const TovixSurfaceMount>> mountsByKey() const;
  TovixAppSurfaceRenderer::Callbacks surfaceCallbacks(const TovixAppSurfaceDeclaration& declaration,
                                                      const std::string& presentationId);
  // The stored surface of `identity` when it is still the given presentation.
  const TovixAppPresentedSurface* presentation(const TovixSurfaceIdentity& identity,
                                               const std::string& presentationId) const;
  bool routeExit(const TovixSurfaceIdentity& identity, const TovixAppSurfaceDeclaration& declaration,
                 const std::string& presentationId);
  // Takes a surface that left the table down through its host, or at once.
  void takeDown(const TovixAppPresentedSurface& surface);
  void forgetDesiredFocusIf(const std::function<bool(const TovixSurfaceIdentity&)>& matches);

  // Keyboard side.
  std::vector<TovixSurfaceKeyboardSnapshot> keyboardSnapshots() const;
  std::optional<TovixSurfaceIdentity> attentionOwner(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const;
  TovixSurfaceKeyboardState keyboardState(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const;
  std::optional<TovixSurfaceFocusRequest> plannedFocusRequest() const;
  std::optional<TovixSurfaceIdentity> plannedAttentionTarget() const;
  TovixSurfaceHosting* hostHolding(const TovixSurfaceIdentity& identity) const;
  bool hostHasKeyboardFocus(const TovixSurfaceIdentity& identity) const;
  void notifyGlobalCommandRoute();
  void reportKeyboardOwnership(const TovixSurfaceKeyboardState& state, std::int64_t visibleSurfaceCount);
  std::shared_ptr<TovixAppPresentedSurface> focusCandidate(const std::string& appId) const;
  bool focus(const TovixAppPresentedSurface& surface);
  void clearKeyboardFocusIntent(const std::optional<TovixSurfaceIdentity>& identity);
  void setDesiredKeyboardFocus(const std::optional<TovixSurfaceIdentity>& identity);
  void observeKeyboardFocusChanges();
  void handleKeyFocusChanged(bool becameKey);
  std::optional<TovixSurfaceIdentity> observedKeyboardFocus() const;
  void reportObservedKeyboardFocus(const std::optional<TovixSurfaceIdentity>& observed);

  TovixSurfaceCoordinator& surfaceCoordinator_;
  ui::PanelWindowFactory& panels_;
  platform::Executor& loop_;
  const platform::Clock& clock_;
  TovixAppSurfaceRenderer renderer_;
  std::unique_ptr<TovixSurfaceHostRouter> hostRouter_;
  Surfaces surfaces_;
  std::int64_t nextSurfaceSequence_ = 0;

  std::optional<TovixSurfaceCommandRoute> lastReportedGlobalCommandRoute_;
  bool hasReportedKeyboardOwnership_ = false;
  std::optional<TovixSurfaceIdentity> lastReportedFocusOwner_;
  std::optional<TovixSurfaceIdentity> lastReportedExitOwner_;
  std::optional<TovixSurfaceIdentity> lastObservedKeyboardFocusOwner_;
  platform::ScopedConnection keyFocusObservation_;
  std::optional<TovixSurfaceIdentity> desiredKeyboardFocus_;
  std::optional<std::int64_t> desiredKeyboardFocusRevision_;
  std::int64_t nextKeyboardFocusRevision_ = 0;
  // Reading the keyboard state settles the attention stack first, also from const readers.
  mutable TovixSurfaceAttentionCoordinator attentionCoordinator_;
  platform::SequenceChecker sequence_{"TovixAppSurfacePresenter"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/any_codable.h"
#include "apps/hosting/tovix_app_presented_surface.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "apps/surfaces/tovix_app_surface_source.h"
#include "apps/surfaces/tovix_surface_dismiss_reason.h"
#include "platform/clock.h"

namespace tovix::apps {

// Builds the presented app surfaces: native content from the registry, and
// the mount the hosts show, whose key handler gives the surface its Escape
// and shortcut keys. Reports on the developer timeline as "surface-renderer".
// Main thread only.
class TovixAppSurfaceRenderer {
 public:
  // One declared surface to show.
  struct Surface {
    std::string surfaceId;
    std::optional<std::string> instanceId;
    std::string presentationId;
    std::int64_t sequence = 0;
    TovixAppSurfaceDeclaration declaration;
    agents::AnyCodable::Map props;
    TovixAppSurfaceResolvedPlacement resolved;
  };
  // Where the surface's actions, exits and closes go. Only declared actions
  // reach onAction.
  struct Callbacks {
    std::function<void(const TovixSurfaceIdentity&, const std::string& action, std::optional<agents::AnyCodable>)>
        onAction;
    std::function<bool(const TovixSurfaceIdentity&)> onExit;
    std::function<void(const std::string& appId, const std::string& surfaceId,
                       const std::optional<std::string>& instanceId, TovixSurfaceDismissReason)>
        onClose;
  };

  // Both must outlive the renderer.
  TovixAppSurfaceRenderer(const TovixNativeSurfaceRegistry& nativeSurfaceRegistry, const platform::Clock& clock)
      : nativeSurfaceRegistry_(nativeSurfaceRegistry), clock_(clock) {}

  // Null for a renderer other than "native", a declaration without a view,
  // or a view nobody registered ("surface.failed").
  std::shared_ptr<TovixAppPresentedSurface> makeSurface(const TovixAppSurfaceSource& source, const Surface& surface,
                                                        const Callbacks& callbacks) const;

 private:
  std::unique_ptr<TovixNativeSurfaceInstance> makeNativeContent(const TovixAppSurfaceSource& source,
                                                                const TovixSurfaceIdentity& identity,
                                                                const Surface& surface,
                                                                const Callbacks& callbacks) const;

  const TovixNativeSurfaceRegistry& nativeSurfaceRegistry_;
  const platform::Clock& clock_;
};

}  // namespace tovix::apps

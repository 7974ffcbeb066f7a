#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/any_codable.h"
#include "apps/model/tovix_app_surface_context.h"
#include "apps/model/tovix_reserved_surface_runtime_adapter.h"
#include "apps/model/tovix_system_app.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "apps/surfaces/tovix_app_surface_source.h"

namespace tovix::apps {

// What the runtime manager needs of the apps' surface path: the surfaces
// part of each app's context, the reserved-surface adapters the context
// guard puts in front of it, and the routing of surface actions and settings
// changes back to the running apps. Main thread only.
class AppRuntimeSurfaceRouting {
 public:
  using RunningApps = std::vector<std::shared_ptr<TovixSystemApp>>;
  using SurfaceAction = std::function<bool(const TovixSurfaceIdentity& identity, const std::string& action,
                                           const std::optional<agents::AnyCodable>& payload)>;

  virtual ~AppRuntimeSurfaceRouting() = default;

  // The native view ids surface declarations may name.
  virtual std::set<std::string> registeredViewIds() const = 0;
  // The surfaces part of an app's context; without a source every show and
  // spawn is refused.
  virtual TovixAppSurfaceContext context(const std::string& appId,
                                         const std::optional<TovixAppSurfaceSource>& source) = 0;
  virtual TovixReservedSurfaceAdapterFactory reservedSurfaceAdapters() = 0;
  // The presentation id of the mounted request of `identity`; none when it is not mounted.
  virtual std::optional<std::string> presentationId(const TovixSurfaceIdentity& identity) const = 0;
  // Delivers an action of a mounted surface to its running owner; true when delivered.
  virtual bool deliverSurfaceAction(const RunningApps& runningApps, const TovixSurfaceIdentity& identity,
                                    const std::string& action, const std::optional<agents::AnyCodable>& payload) = 0;
  // Tells a running app that one of its declared settings changed; true when delivered.
  virtual bool deliverSettingsChanged(const RunningApps& runningApps, const std::string& appId,
                                      const std::string& name) = 0;

  // Set by the manager: where actions that surfaces send come in, and who
  // hears of the apps that have mounted surfaces.
  virtual void setOnSurfaceAction(SurfaceAction onSurfaceAction) = 0;
  virtual void setOnMountedSurfacesChanged(std::function<void(const std::set<std::string>& appIds)> onChanged) = 0;
};

}  // namespace tovix::apps

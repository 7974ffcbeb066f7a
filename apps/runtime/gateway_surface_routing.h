#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "apps/runtime/app_runtime_surface_routing.h"
#include "apps/surfaces/tovix_app_runtime_gateway.h"
#include "apps/surfaces/tovix_app_surface_presenting.h"
#include "platform/clock.h"
#include "platform/executor.h"

namespace tovix::apps {

// The apps' surface path as the runtime manager reaches it: the gateway over
// a presenter, with its surface control, request store and reserved-surface
// adapters. Main thread only.
class GatewaySurfaceRouting final : public AppRuntimeSurfaceRouting {
 public:
  // The clock and loop must outlive the routing and every adapter it makes.
  GatewaySurfaceRouting(std::shared_ptr<TovixAppSurfacePresenting> presenter, std::set<std::string> viewIds,
                        const platform::Clock& clock, platform::Executor& mainLoop);

  TovixAppRuntimeGateway& gateway() const { return *gateway_; }

  std::set<std::string> registeredViewIds() const override { return viewIds_; }
  TovixAppSurfaceContext context(const std::string& appId, const std::optional<TovixAppSurfaceSource>& source) override;
  TovixReservedSurfaceAdapterFactory reservedSurfaceAdapters() override;
  std::optional<std::string> presentationId(const TovixSurfaceIdentity& identity) const override;
  bool deliverSurfaceAction(const RunningApps& runningApps, const TovixSurfaceIdentity& identity,
                            const std::string& action, const std::optional<agents::AnyCodable>& payload) override;
  bool deliverSettingsChanged(const RunningApps& runningApps, const std::string& appId,
                              const std::string& name) override;
  void setOnSurfaceAction(SurfaceAction onSurfaceAction) override;
  void setOnMountedSurfacesChanged(std::function<void(const std::set<std::string>&)> onChanged) override;

 private:
  // The native views declarations may name.
  std::set<std::string> viewIds_;
  const platform::Clock& clock_;
  platform::Executor& mainLoop_;
  std::shared_ptr<TovixAppRuntimeGateway> gateway_;
};

}  // namespace tovix::apps

#include "apps/runtime/gateway_surface_routing.h"

#include "apps/surfaces/tovix_reserved_surface_host_adapter.h"

namespace tovix::apps {

GatewaySurfaceRouting::GatewaySurfaceRouting(std::shared_ptr<TovixAppSurfacePresenting> presenter,
                                             std::set<std::string> viewIds, const platform::Clock& clock,
                                             platform::Executor& mainLoop)
    : viewIds_(std::move(viewIds)),
      clock_(clock),
      mainLoop_(mainLoop),
      gateway_(TovixAppRuntimeGateway::create(std::move(presenter), clock, mainLoop)) {}

TovixAppSurfaceContext GatewaySurfaceRouting::context(const std::string& appId,
                                                      const std::optional<TovixAppSurfaceSource>& source) {
  return gateway_->surfaceControl().context(appId, source);
}

TovixReservedSurfaceAdapterFactory GatewaySurfaceRouting::reservedSurfaceAdapters() {
  return TovixReservedSurfaceHostAdapter::factory(clock_, mainLoop_);
}

std::optional<std::string> GatewaySurfaceRouting::presentationId(const TovixSurfaceIdentity& identity) const {
  const auto* request = gateway_->surfaceControl().store().request(identity);
  if (!request) return std::nullopt;
  return request->presentationId;
}

bool GatewaySurfaceRouting::deliverSurfaceAction(const RunningApps& runningApps, const TovixSurfaceIdentity& identity,
                                                 const std::string& action,
                                                 const std::optional<agents::AnyCodable>& payload) {
  return gateway_->deliverSurfaceAction(runningApps, identity, action, payload);
}

bool GatewaySurfaceRouting::deliverSettingsChanged(const RunningApps& runningApps, const std::string& appId,
                                                   const std::string& name) {
  return gateway_->deliverSettingsChanged(runningApps, appId, name);
}

void GatewaySurfaceRouting::setOnSurfaceAction(SurfaceAction onSurfaceAction) {
  gateway_->onSurfaceAction = std::move(onSurfaceAction);
}

void GatewaySurfaceRouting::setOnMountedSurfacesChanged(std::function<void(const std::set<std::string>&)> onChanged) {
  gateway_->onMountedSurfacesChanged = std::move(onChanged);
}

}  // namespace tovix::apps

#include "apps/model/tovix_system_app.h"

namespace tovix::apps {

const TovixSystemApp::SurfaceDeclarations& TovixSystemApp::nativeSurfaces() const {
  static const SurfaceDeclarations none;
  return none;
}

platform::Task<void> TovixSystemApp::onConnectorInteraction(control::ConnectorInteraction, std::string,
                                                            AppRuntimeContext) {
  co_return;
}

bool hasBackgroundWork(const TovixSystemApp& app) {
  const auto& manifest = app.manifest();
  return !manifest.timers.empty() || !manifest.subscriptions.empty() || !manifest.connections.empty();
}

}  // namespace tovix::apps

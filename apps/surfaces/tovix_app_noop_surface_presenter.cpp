#include "apps/surfaces/tovix_app_noop_surface_presenter.h"

namespace tovix::apps {

std::optional<std::string> TovixAppNoopSurfacePresenter::show(const TovixAppSurfaceSource& source,
                                                              const std::string& surfaceId,
                                                              const std::optional<std::string>& instanceId,
                                                              const std::string& /*presentationId*/,
                                                              const Props& /*props*/) {
  return presentedIdentity(source.appId, surfaceId, instanceId).storageKey();
}

std::optional<std::string> TovixAppNoopSurfacePresenter::update(const std::string& appId, const std::string& surfaceId,
                                                                const std::optional<std::string>& instanceId,
                                                                const Props& /*props*/) {
  return presentedIdentity(appId, surfaceId, instanceId).storageKey();
}

std::optional<std::string> TovixAppNoopSurfacePresenter::hide(const std::string& appId, const std::string& surfaceId,
                                                              const std::optional<std::string>& instanceId) {
  return presentedIdentity(appId, surfaceId, instanceId).storageKey();
}

}  // namespace tovix::apps

#pragma once

#include "apps/surfaces/tovix_app_surface_presenting.h"

namespace tovix::apps {

// Presents nothing and answers as if it had: show, update and hide give the
// storage key of the identity they name. Stands in while no surface host runs.
class TovixAppNoopSurfacePresenter final : public TovixAppSurfacePresenting {
 public:
  std::optional<std::string> show(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId, const std::string& presentationId,
                                  const Props& props) override;
  std::optional<std::string> update(const std::string& appId, const std::string& surfaceId,
                                    const std::optional<std::string>& instanceId, const Props& props) override;
  std::optional<std::string> hide(const std::string& appId, const std::string& surfaceId,
                                  const std::optional<std::string>& instanceId) override;
  void clear(const std::string& /*appId*/) override {}
  TovixSurfaceKeyboardState keyboardState() const override { return {}; }
};

}  // namespace tovix::apps

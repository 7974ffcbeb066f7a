#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "apps/hosting/tovix_native_surface_instance.h"
#include "apps/hosting/tovix_surface_mount.h"
#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "platform/clock.h"

namespace tovix::apps {

// One app surface on screen: its native content and the mount the hosts
// show, with the declaration and geometry it was last shown with.
class TovixAppPresentedSurface {
 public:
  struct Parameters {
    std::string appId;
    std::string surfaceId;
    std::optional<std::string> instanceId;
    // The presenter's number of this presentation.
    std::int64_t sequence = 0;
    TovixAppSurfaceDeclaration declaration;
    std::shared_ptr<TovixNativeSurfaceInstance> content;
    std::shared_ptr<const TovixSurfaceMount> mount;
    TovixAppSurfaceGeometry geometry;
    platform::Date createdAt = 0;
  };

  explicit TovixAppPresentedSurface(Parameters parameters)
      : appId_(std::move(parameters.appId)),
        surfaceId_(std::move(parameters.surfaceId)),
        instanceId_(std::move(parameters.instanceId)),
        sequence_(parameters.sequence),
        declaration_(std::move(parameters.declaration)),
        content_(std::move(parameters.content)),
        mount_(std::move(parameters.mount)),
        geometry_(std::move(parameters.geometry)),
        createdAt_(parameters.createdAt),
        updatedAt_(parameters.createdAt) {}

  const std::string& appId() const { return appId_; }
  const std::string& surfaceId() const { return surfaceId_; }
  const std::optional<std::string>& instanceId() const { return instanceId_; }
  std::int64_t sequence() const { return sequence_; }
  TovixNativeSurfaceInstance& content() const { return *content_; }
  const std::shared_ptr<const TovixSurfaceMount>& mount() const { return mount_; }
  platform::Date createdAt() const { return createdAt_; }

  const TovixAppSurfaceDeclaration& declaration() const { return declaration_; }
  void setDeclaration(TovixAppSurfaceDeclaration declaration) { declaration_ = std::move(declaration); }
  const TovixAppSurfaceGeometry& geometry() const { return geometry_; }
  // The content hears of a geometry that differs from the last one.
  void setGeometry(const TovixAppSurfaceGeometry& geometry) {
    if (geometry == geometry_) return;
    geometry_ = geometry;
    content_->update(geometry_);
  }
  // Last show, update or re-show.
  platform::Date updatedAt() const { return updatedAt_; }
  void setUpdatedAt(platform::Date updatedAt) { updatedAt_ = updatedAt; }

 private:
  std::string appId_;
  std::string surfaceId_;
  std::optional<std::string> instanceId_;
  std::int64_t sequence_;
  TovixAppSurfaceDeclaration declaration_;
  std::shared_ptr<TovixNativeSurfaceInstance> content_;
  std::shared_ptr<const TovixSurfaceMount> mount_;
  TovixAppSurfaceGeometry geometry_;
  platform::Date createdAt_;
  platform::Date updatedAt_;
};

}  // namespace tovix::apps

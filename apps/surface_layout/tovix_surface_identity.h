#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tovix::apps {

// Names one surface request of an app: the slot an app keeps for a surface id,
// or one spawned instance of it. A slot never equals an instance.
class TovixSurfaceIdentity {
 public:
  static TovixSurfaceIdentity slot(std::string appId, std::string surfaceId) {
    return TovixSurfaceIdentity(std::move(appId), std::move(surfaceId), std::nullopt);
  }
  static TovixSurfaceIdentity instance(std::string appId, std::string surfaceId, std::string instanceId) {
    return TovixSurfaceIdentity(std::move(appId), std::move(surfaceId), std::move(instanceId));
  }

  const std::string& appId() const { return appId_; }
  const std::string& surfaceId() const { return surfaceId_; }
  // Present exactly for an instance.
  const std::optional<std::string>& instanceId() const { return instanceId_; }

  // What the app knows the surface by: its instance id, or the surface id of a slot.
  const std::string& appTarget() const { return instanceId_ ? *instanceId_ : surfaceId_; }

  // "app:surface" for a slot, "app:surface:instance" for an instance, unescaped.
  std::string storageKey() const {
    auto key = appId_ + ":" + surfaceId_;
    if (instanceId_) key += ":" + *instanceId_;
    return key;
  }

  friend bool operator==(const TovixSurfaceIdentity&, const TovixSurfaceIdentity&) = default;

 private:
  TovixSurfaceIdentity(std::string appId, std::string surfaceId, std::optional<std::string> instanceId)
      : appId_(std::move(appId)), surfaceId_(std::move(surfaceId)), instanceId_(std::move(instanceId)) {}

  std::string appId_;
  std::string surfaceId_;
  std::optional<std::string> instanceId_;
};

}  // namespace tovix::apps

// Hashes the case and then each field in order, so equal identities hash alike.
template <>
struct std::hash<tovix::apps::TovixSurfaceIdentity> {
  std::size_t operator()(const tovix::apps::TovixSurfaceIdentity& identity) const noexcept {
    const std::hash<std::string> text;
    std::size_t seed = identity.instanceId() ? 1 : 0;
    const auto combine = [&seed](std::size_t value) {
      seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    combine(text(identity.appId()));
    combine(text(identity.surfaceId()));
    if (identity.instanceId()) combine(text(*identity.instanceId()));
    return seed;
  }
};

#include "apps/runtime/app_runtime_surface_routing.h"

namespace tovix::apps {
namespace {

class NoopReservedSurfaceAdapter final : public TovixReservedSurfaceRuntimeAdapter {
 public:
  bool reserves(const std::string&) const override { return false; }
  std::optional<std::string> show(const std::string&, const Props&, std::optional<double>,
                                  const std::optional<std::string>&) override {
    return std::nullopt;
  }
  std::optional<std::string> spawn(const std::string&, const Props&, std::optional<double>,
                                   const std::optional<std::string>&) override {
    return std::nullopt;
  }
  std::optional<std::string> update(const std::string&, const Props&) override { return std::nullopt; }
  bool owns(const std::string&) const override { return false; }
  std::optional<TovixSurfaceIdentity> resolveIdentity(const std::string&) const override { return std::nullopt; }
  std::optional<std::string> dismissAtAppRequest(const TovixSurfaceIdentity&) override { return std::nullopt; }
  void emitUnknownTarget(const std::string&, const std::string&) override {}
  void clear() override {}
};

class NoopSurfaceRouting final : public AppRuntimeSurfaceRouting {
 public:
  std::set<std::string> registeredViewIds() const override { return {}; }
  TovixAppSurfaceContext context(const std::string&, const std::optional<AppSurfaceSource>&) override {
    const auto none = [](const auto&...) -> std::optional<std::string> { return std::nullopt; };
    return {.performShow = none, .performSpawn = none, .performUpdate = none, .performHide = none,
            .performClear = [] {}};
  }
  TovixReservedSurfaceAdapterFactory reservedSurfaceAdapters() override {
    return [](const TovixReservedSurfaceRuntimeAdapter::Arguments&) {
      return std::make_shared<NoopReservedSurfaceAdapter>();
    };
  }
  std::optional<std::string> presentationId(const TovixSurfaceIdentity&) const override { return std::nullopt; }
  bool deliverSurfaceAction(const RunningApps&, const TovixSurfaceIdentity&, const std::string&,
                            const std::optional<agents::AnyCodable>&) override {
    return false;
  }
  bool deliverSettingsChanged(const RunningApps&, const std::string&, const std::string&) override { return false; }
  void setOnSurfaceAction(SurfaceAction) override {}
  void setOnMountedSurfacesChanged(std::function<void(const std::set<std::string>&)>) override {}
};

}  // namespace

std::shared_ptr<AppRuntimeSurfaceRouting> makeNoopSurfaceRouting() { return std::make_shared<NoopSurfaceRouting>(); }

}  // namespace tovix::apps

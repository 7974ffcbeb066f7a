#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "apps/model/tovix_reserved_surface_runtime_adapter.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "apps/surfaces/tovix_reserved_surface_definition.h"
#include "apps/surfaces/tovix_surface_dismiss_reason.h"
#include "apps/surfaces/tovix_surface_request_store.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::apps {

// Projects one app's requests for the host-reserved surfaces onto what the
// host already shows: "tovix.speech" becomes a mascot speech request,
// "tovix.toast" a toast and "tovix.status" the app's display item, all made
// through the app's unguarded context. Each request is checked against the
// reserved surface's rules and the app's capabilities, kept in a request
// store of its own, and dismissed when hidden, displaced, expired or
// cleared. Writes "host-surface-control" and "host-surface-renderer" timeline
// records. Main thread only.
class TovixReservedSurfaceHostAdapter final : public TovixReservedSurfaceRuntimeAdapter {
 public:
  // What the runtime context guard calls for each context it wraps. Expiry
  // timers run on `mainLoop`; `makeId` makes presentation and instance ids.
  static TovixReservedSurfaceAdapterFactory factory(const platform::Clock& clock, platform::Executor& mainLoop,
                                                    TovixSurfaceRequestStore::MakeId makeId = {});

  TovixReservedSurfaceHostAdapter(Arguments arguments, const platform::Clock& clock, platform::Executor& mainLoop,
                                  TovixSurfaceRequestStore::MakeId makeId);
  ~TovixReservedSurfaceHostAdapter() override;
  TovixReservedSurfaceHostAdapter(const TovixReservedSurfaceHostAdapter&) = delete;
  TovixReservedSurfaceHostAdapter& operator=(const TovixReservedSurfaceHostAdapter&) = delete;

  bool reserves(const std::string& surfaceId) const override;
  std::optional<std::string> show(const std::string& surfaceId, const Props& props, std::optional<double> ttlSeconds,
                                  const std::optional<std::string>& dedupeKey) override;
  std::optional<std::string> spawn(const std::string& surfaceId, const Props& props,
                                   std::optional<double> ttlSeconds,
                                   const std::optional<std::string>& dedupeKey) override;
  // The update keeps the request's time to live, expiry and dedupe key.
  std::optional<std::string> update(const std::string& id, const Props& props) override;
  bool owns(const std::string& id) const override;
  std::optional<TovixSurfaceIdentity> resolveIdentity(const std::string& id) const override;
  std::optional<std::string> dismissAtAppRequest(const TovixSurfaceIdentity& identity) override;
  void emitUnknownTarget(const std::string& id, const std::string& operation) override;
  void clear() override;

  // The surface id of a slot or the instance id of an instance when it was
  // mounted; absent otherwise.
  std::optional<std::string> dismiss(const TovixSurfaceIdentity& identity, TovixSurfaceDismissReason reason);

  const TovixSurfaceRequestStore& store() const { return store_; }

 private:
  // What is on a host element for one mounted request.
  struct Projection {
    const TovixReservedSurfaceDefinition* definition = nullptr;
    std::optional<platform::Uuid> backendToastID;
    std::optional<double> ttlSeconds;
    std::optional<std::string> dedupeKey;
  };

  bool validate(const TovixReservedSurfaceDefinition& definition, TovixReservedSurfaceVerb verb, const Props& props,
                std::optional<double> ttlSeconds, const std::optional<std::string>& dedupeKey, const char* method);
  std::optional<std::string> mount(TovixReservedSurfaceVerb verb, const std::string& surfaceId, const Props& props,
                                   std::optional<double> ttlSeconds, const std::optional<std::string>& dedupeKey);
  // Binds the projection scope to `lifecycle` while the host element is made.
  std::optional<Projection> project(const TovixReservedSurfaceDefinition& definition,
                                    const TovixSurfaceLifecycleIdentity& lifecycle, const Props& props,
                                    std::optional<double> ttlSeconds, const std::optional<std::string>& dedupeKey);
  bool projectSpeech(const Props& props, std::optional<double> ttlSeconds);
  std::optional<platform::Uuid> projectToast(const Props& props, std::optional<double> ttlSeconds,
                                             const std::optional<std::string>& dedupeKey);
  void projectStatus(const Props& props);
  // Stores the projection, dismissing the toast it replaces.
  void replaceProjection(const TovixSurfaceIdentity& identity, Projection projection);
  void closeProjection(const TovixSurfaceRequest& request);
  // After a request left the store: its record, its projection and its expiry go.
  void unmount(const TovixSurfaceRequest& request, TovixSurfaceDismissReason reason);
  void scheduleTTL(const TovixSurfaceIdentity& identity, std::optional<double> ttlSeconds);
  void cancelTTL(const TovixSurfaceIdentity& identity);

  Arguments arguments_;
  const platform::Clock& clock_;
  platform::Executor& mainLoop_;
  TovixSurfaceRequestStore store_;
  std::unordered_map<TovixSurfaceIdentity, Projection> projections_;
  std::unordered_map<TovixSurfaceIdentity, platform::TimerHandle> ttlTasks_;
  std::unordered_map<TovixSurfaceIdentity, platform::Date> expiresAt_;
  platform::SequenceChecker sequence_{"TovixReservedSurfaceHostAdapter"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

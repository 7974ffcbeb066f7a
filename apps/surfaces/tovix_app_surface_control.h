#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "apps/model/tovix_app_surface_context.h"
#include "apps/surfaces/tovix_app_surface_presenting.h"
#include "apps/surfaces/tovix_surface_request_store.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// Carries the built-in apps' requests for their declared surfaces to the
// presenter: checks them against the app's declarations, keeps what is
// mounted in its request store, runs one expiry timer per surface with a time
// to live, unmounts surfaces for every reason they can go, serves Escape on
// the surface that owns it, and tells its owner which apps have surfaces
// mounted. Writes "surface-control" timeline records. Main thread only.
class TovixAppSurfaceControl {
 public:
  using Props = agents::AnyCodable::Map;
  using SurfaceIds = std::set<std::string>;
  // Hands an action of a surface to its app; whether the app received it.
  using DeliverAction = std::function<bool(const TovixSurfaceIdentity&, const std::string& actionId)>;

  // Takes over the presenter's onDismissRequested. Expiry timers run on `mainLoop`.
  static std::shared_ptr<TovixAppSurfaceControl> create(std::unique_ptr<TovixSurfaceRequestStore> store,
                                                        std::shared_ptr<TovixAppSurfacePresenting> presenter,
                                                        platform::Executor& mainLoop);
  ~TovixAppSurfaceControl();
  TovixAppSurfaceControl(const TovixAppSurfaceControl&) = delete;
  TovixAppSurfaceControl& operator=(const TovixAppSurfaceControl&) = delete;

  const TovixSurfaceRequestStore& store() const { return *store_; }
  TovixAppSurfacePresenting& presenter() const { return *presenter_; }

  // Called with the ids of the apps that have a request mounted, after a
  // change that mounted or unmounted one.
  std::function<void(const std::set<std::string>&)> onMountedSurfacesChanged;

  // The surfaces part of the app's runtime context; `source` is absent for an
  // app without native surfaces. Its operations answer absent once this
  // control is gone.
  TovixAppSurfaceContext context(const std::string& appId, std::optional<TovixAppSurfaceSource> source);

  // The surface id when shown; absent when the presenter failed.
  std::optional<std::string> show(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                  const Props& props, std::optional<double> ttlSeconds,
                                  const std::optional<std::string>& dedupeKey);
  // The new instance id when shown.
  std::optional<std::string> spawn(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                   const Props& props, std::optional<double> ttlSeconds,
                                   const std::optional<std::string>& dedupeKey);
  // `target` names a declared surface id (its slot) or a mounted instance id;
  // the target when updated.
  std::optional<std::string> update(const std::string& appId, const SurfaceIds& declaredSurfaceIds,
                                    const std::string& target, const Props& props);
  std::optional<std::string> dismiss(const std::string& appId, const SurfaceIds& declaredSurfaceIds,
                                     const std::string& target, TovixSurfaceDismissReason reason);
  // The instance id of an instance, the surface id of a slot; absent when
  // nothing was mounted and the presenter hid nothing.
  std::optional<std::string> dismiss(const TovixSurfaceIdentity& identity, TovixSurfaceDismissReason reason);
  // Unmounts every surface of the app; the presenter clears it in any case.
  void clear(const std::string& appId, TovixSurfaceDismissReason reason);

  // Escape on the surface whose storage key is `surfaceID`: served only for
  // the reason escape and only while that surface owns the exit command.
  bool requestExit(const std::string& surfaceID, TovixSurfaceDismissReason reason,
                   const DeliverAction& deliverAction);
  // Does what the exit owner's exit decision says, recorded as the "exit" command.
  bool performExit(const TovixSurfaceKeyboardSnapshot& owner, TovixSurfaceDismissReason reason,
                   const DeliverAction& deliverAction);

 private:
  TovixAppSurfaceControl(std::unique_ptr<TovixSurfaceRequestStore> store,
                         std::shared_ptr<TovixAppSurfacePresenting> presenter, platform::Executor& mainLoop);

  std::optional<std::string> present(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                     const TovixSurfaceStoreMutation& mutation, const char* requestKind);
  std::optional<TovixSurfaceIdentity> resolveTarget(const std::string& appId, const SurfaceIds& declaredSurfaceIds,
                                                    const std::string& target, const char* requestKind) const;
  void unmountDisplaced(const std::vector<TovixSurfaceRequest>& displaced);
  void scheduleTTL(const TovixSurfaceIdentity& identity, std::optional<double> ttlSeconds);
  void cancelTTL(const TovixSurfaceIdentity& identity);
  void notifyMountedSurfacesChanged();

  std::unique_ptr<TovixSurfaceRequestStore> store_;
  std::shared_ptr<TovixAppSurfacePresenting> presenter_;
  platform::Executor& mainLoop_;
  std::unordered_map<TovixSurfaceIdentity, platform::TimerHandle> ttlTasks_;
  platform::SequenceChecker sequence_{"TovixAppSurfaceControl"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::apps

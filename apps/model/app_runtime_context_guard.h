#pragma once

#include <memory>
#include <string>

#include "apps/model/app_runtime_context.h"
#include "apps/model/app_runtime_guard_diagnostics.h"
#include "apps/model/tovix_app_manifest.h"
#include "apps/model/tovix_reserved_surface_runtime_adapter.h"

namespace tovix::apps {

// Puts an app's manifest permissions and the payload bounds in front of its
// context. A refused request never reaches the host: it is recorded in the
// guard diagnostics and answered neutrally (absent, false, an empty list or
// the empty text); the app is never told why. Main thread only.
class AppRuntimeContextGuard {
 public:
  // `sharedDiagnostics` takes the refusals of every wrap not given its own;
  // `makeReservedSurfaceAdapter` must give an adapter for every wrap.
  AppRuntimeContextGuard(std::shared_ptr<AppRuntimeGuardDiagnostics> sharedDiagnostics,
                         TovixReservedSurfaceAdapterFactory makeReservedSurfaceAdapter);

  // A copy of `context` whose operations that need a permission or a payload
  // check are wrapped, with one reserved-surface adapter made for it. The
  // capabilities are fixed at the wrap: a changed manifest needs a new wrap.
  AppRuntimeContext guarded(const AppRuntimeContext& context, const TovixAppManifest& manifest,
                            const std::string& appId,
                            std::shared_ptr<AppRuntimeGuardDiagnostics> diagnostics = nullptr) const;

 private:
  std::shared_ptr<AppRuntimeGuardDiagnostics> sharedDiagnostics_;
  TovixReservedSurfaceAdapterFactory makeReservedSurfaceAdapter_;
};

}  // namespace tovix::apps

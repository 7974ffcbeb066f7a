#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "apps/model/app_runtime_context.h"
#include "apps/model/app_runtime_guard_diagnostics.h"
#include "apps/model/tovix_reserved_surface_runtime_adapter.h"

namespace tovix::apps {

// What the wrappers of one guarded context share: the app, its capabilities,
// where refusals go, and the reserved-surface adapter.
struct RuntimeGuardState {
  std::string appId;
  std::set<std::string, std::less<>> capabilities;
  std::shared_ptr<AppRuntimeGuardDiagnostics> diagnostics;
  std::shared_ptr<TovixReservedSurfaceRuntimeAdapter> reservedSurfaces;
  // Set by a clear, reset by a successful show or spawn: repeated clears
  // reach the host once.
  bool surfacesWereCleared = false;

  bool has(std::string_view capability) const { return capabilities.contains(capability); }
  void deny(const std::string& capability, const std::string& method, std::optional<std::string> detail = {},
            std::optional<std::string> surfaceId = {}) const {
    diagnostics->record(appId, capability, method, "denied", detail, surfaceId);
  }
  void invalid(const std::string& capability, const std::string& method, std::optional<std::string> detail,
               std::optional<std::string> surfaceId = {}) const {
    diagnostics->record(appId, capability, method, "invalid_payload", detail, surfaceId);
  }
};

using SharedGuardState = std::shared_ptr<RuntimeGuardState>;

// Each wraps the operations of one sub-context; the others pass through.
MascotContext guardedMascot(const MascotContext& mascot, const SharedGuardState& state);
TovixAppSurfaceContext guardedSurfaces(const TovixAppSurfaceContext& surfaces, const SharedGuardState& state);
StorageContext guardedStorage(const StorageContext& storage, const SharedGuardState& state);

// A number in a refusal's detail: its shortest exact form, with ".0" when
// whole; "nan", "inf" and "-inf" for the special values.
std::string guardDetailNumber(double value);

}  // namespace tovix::apps

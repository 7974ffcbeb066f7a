#include "apps/model/runtime_guard_bounds.h"
#include "apps/model/runtime_guard_state.h"
#include "apps/model/tovix_app_payload_bounds.h"

namespace tovix::apps {
namespace {

namespace bounds = runtime_guard_bounds;

constexpr const char* kPanel = "surface.panel";

using Props = TovixAppSurfaceContext::Props;
using Present = TovixAppSurfaceContext::Present;
using AdapterPresent = std::optional<std::string> (TovixReservedSurfaceRuntimeAdapter::*)(
    const std::string&, const Props&, std::optional<double>, const std::optional<std::string>&);

bool isHostId(const std::string& id) { return id.starts_with("tovix."); }

// Show and spawn differ only in the method they record and what they call.
Present guardedPresent(const SharedGuardState& state, Present inner, const char* method, AdapterPresent adapterCall) {
  return [state, inner = std::move(inner), method, adapterCall](
             const std::string& surfaceId, const Props& props, std::optional<double> ttlSeconds,
             const std::optional<std::string>& dedupeKey) -> std::optional<std::string> {
    auto& adapter = *state->reservedSurfaces;
    std::optional<std::string> shown;
    if (adapter.reserves(surfaceId)) {
      shown = (adapter.*adapterCall)(surfaceId, props, ttlSeconds, dedupeKey);
    } else if (isHostId(surfaceId)) {
      state->invalid(kPanel, method, "unknown host surface " + surfaceId, surfaceId);
      return std::nullopt;
    } else if (!state->has(kPanel)) {
      state->deny(kPanel, method, surfaceId, surfaceId);
      return std::nullopt;
    } else if (!TovixAppPayloadBounds::isValidSurfaceProps(props) || !bounds::isSurfaceTtl(ttlSeconds) ||
               !bounds::isOptionalDedupeKey(dedupeKey)) {
      state->invalid(kPanel, method, "request_bounds", surfaceId);
      return std::nullopt;
    } else {
      shown = inner(surfaceId, props, ttlSeconds, dedupeKey);
    }
    if (shown) state->surfacesWereCleared = false;
    return shown;
  };
}

bool isReservedTarget(const TovixReservedSurfaceRuntimeAdapter& adapter, const std::string& id) {
  return adapter.reserves(id) || adapter.owns(id);
}

}  // namespace

TovixAppSurfaceContext guardedSurfaces(const TovixAppSurfaceContext& surfaces, const SharedGuardState& state) {
  TovixAppSurfaceContext guarded;
  guarded.performShow =
      guardedPresent(state, surfaces.performShow, "surface.show", &TovixReservedSurfaceRuntimeAdapter::show);
  guarded.performSpawn =
      guardedPresent(state, surfaces.performSpawn, "surface.spawn", &TovixReservedSurfaceRuntimeAdapter::spawn);

  guarded.performUpdate = [state, inner = surfaces.performUpdate](const std::string& id,
                                                                  const Props& props) -> std::optional<std::string> {
    auto& adapter = *state->reservedSurfaces;
    if (isReservedTarget(adapter, id)) return adapter.update(id, props);
    if (isHostId(id)) {
      state->invalid(kPanel, "surface.update", "unknown or inactive host surface " + id, id);
      return std::nullopt;
    }
    if (!state->has(kPanel)) {
      state->deny(kPanel, "surface.update", id, id);
      return std::nullopt;
    }
    if (!TovixAppPayloadBounds::isValidSurfaceProps(props)) {
      state->invalid(kPanel, "surface.update", "props_bounds", id);
      return std::nullopt;
    }
    return inner(id, props);
  };

  // A host id without the permission, or an id the host did not find, gives
  // absent without a record.
  guarded.performHide = [state, inner = surfaces.performHide](const std::string& id) -> std::optional<std::string> {
    auto& adapter = *state->reservedSurfaces;
    if (isReservedTarget(adapter, id)) {
      if (const auto identity = adapter.resolveIdentity(id)) return adapter.dismissAtAppRequest(*identity);
      adapter.emitUnknownTarget(id, "hide");
      return std::nullopt;
    }
    if (state->has(kPanel)) return inner(id);
    if (!isHostId(id)) state->deny(kPanel, "surface.hide", id, id);
    return std::nullopt;
  };

  guarded.performClear = [state, inner = surfaces.performClear] {
    if (state->surfacesWereCleared) return;
    state->surfacesWereCleared = true;
    state->reservedSurfaces->clear();
    inner();
  };
  return guarded;
}

}  // namespace tovix::apps

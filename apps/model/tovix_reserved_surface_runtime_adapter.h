#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/model/app_runtime_context.h"
#include "apps/surface_layout/tovix_surface_identity.h"

namespace tovix::apps {

// Carries one app's requests for the host-reserved surfaces ("tovix.speech",
// "tovix.toast", "tovix.status") onto the host elements behind them. The
// runtime context guard makes one for each context it wraps and routes the
// reserved ids to it; the adapter applies each reserved surface's own
// capability and prop rules and reports refusals through the two reports.
class TovixReservedSurfaceRuntimeAdapter {
 public:
  using Props = TovixAppSurfaceContext::Props;
  // (capability, method, detail) of a refusal.
  using Report = std::function<void(const std::string& capability, const std::string& method,
                                    const std::optional<std::string>& detail)>;

  // What the guard hands the adapter it makes.
  struct Arguments {
    std::string appId;
    AppRuntimeContext context;  // the unwrapped context
    std::function<bool(const std::string& capability)> hasCapability;
    Report deny;     // records "denied"
    Report invalid;  // records "invalid_payload"; detail "invalid reserved surface request" when absent
  };

  virtual ~TovixReservedSurfaceRuntimeAdapter() = default;

  // Whether the reserved-surface registry defines `surfaceId`.
  virtual bool reserves(const std::string& surfaceId) const = 0;
  // The shown surface's id, or absent when refused.
  virtual std::optional<std::string> show(const std::string& surfaceId, const Props& props,
                                          std::optional<double> ttlSeconds,
                                          const std::optional<std::string>& dedupeKey) = 0;
  virtual std::optional<std::string> spawn(const std::string& surfaceId, const Props& props,
                                           std::optional<double> ttlSeconds,
                                           const std::optional<std::string>& dedupeKey) = 0;
  virtual std::optional<std::string> update(const std::string& id, const Props& props) = 0;
  // Whether `id` is one of the app's live reserved instances.
  virtual bool owns(const std::string& id) const = 0;
  virtual std::optional<TovixSurfaceIdentity> resolveIdentity(const std::string& id) const = 0;
  // Dismisses it at the app's request; the dismissed surface's id.
  virtual std::optional<std::string> dismissAtAppRequest(const TovixSurfaceIdentity& identity) = 0;
  // Records a request for a target that does not exist.
  virtual void emitUnknownTarget(const std::string& id, const std::string& operation) = 0;
  // Dismisses every reserved surface of the app.
  virtual void clear() = 0;
};

using TovixReservedSurfaceAdapterFactory =
    std::function<std::shared_ptr<TovixReservedSurfaceRuntimeAdapter>(TovixReservedSurfaceRuntimeAdapter::Arguments)>;

}  // namespace tovix::apps

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "agents/any_codable.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "apps/surfaces/tovix_app_surface_source.h"
#include "apps/surfaces/tovix_surface_dismiss_reason.h"
#include "apps/surfaces/tovix_surface_keyboard_state.h"

namespace tovix::apps {

// The identity that a presenter call's app id, surface id and optional
// instance id name.
inline TovixSurfaceIdentity presentedIdentity(std::string appId, std::string surfaceId,
                                              const std::optional<std::string>& instanceId) {
  if (instanceId) return TovixSurfaceIdentity::instance(std::move(appId), std::move(surfaceId), *instanceId);
  return TovixSurfaceIdentity::slot(std::move(appId), std::move(surfaceId));
}

// What the apps runtime needs of the host that puts app surfaces on screen.
// The presenter keys what it shows by TovixSurfaceIdentity::storageKey().
// Main thread only.
class TovixAppSurfacePresenting {
 public:
  using Props = agents::AnyCodable::Map;

  virtual ~TovixAppSurfacePresenting() = default;

  // Called when a native surface view sends one of its actions.
  std::function<void(const TovixSurfaceIdentity&, const std::string& actionId,
                     const std::optional<agents::AnyCodable>& payload)>
      onAction;
  // Called when a presented surface receives the exit command; answers
  // whether it was handled.
  std::function<bool(const TovixSurfaceIdentity&)> onExitCommand;
  // Called when a surface must go for a reason of the presenter's own: its
  // content asked to close (surfaceClose), or Escape reached a surface that
  // does not handle it otherwise (escape).
  std::function<void(const TovixSurfaceIdentity&, TovixSurfaceDismissReason)> onDismissRequested;

  // Presents, or presents again, the surface declared in `source`; the
  // surface's storage key, absent when presenting failed.
  virtual std::optional<std::string> show(const TovixAppSurfaceSource& source, const std::string& surfaceId,
                                          const std::optional<std::string>& instanceId,
                                          const std::string& presentationId, const Props& props) = 0;
  // New props for a presented surface; its storage key, absent otherwise.
  virtual std::optional<std::string> update(const std::string& appId, const std::string& surfaceId,
                                            const std::optional<std::string>& instanceId, const Props& props) = 0;
  // The storage key of what it hid; absent when it hid nothing.
  virtual std::optional<std::string> hide(const std::string& appId, const std::string& surfaceId,
                                          const std::optional<std::string>& instanceId) = 0;
  // Removes every presented surface of the app.
  virtual void clear(const std::string& appId) = 0;
  virtual TovixSurfaceKeyboardState keyboardState() const = 0;
};

}  // namespace tovix::apps

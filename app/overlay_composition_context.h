#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "control/surface/notification_control_composition.h"
#include "diagnostics/mascot_analytics_identity.h"
#include "focus/control_session_surface.h"
#include "store/apps_services.h"
#include "store/overlay_seam.h"

namespace tovix::app {

// What the overlay composition joins of the store: the apps' surfaces and
// stores, the control layer, the sessions, the store's seam for the overlay,
// and the two store operations the overlay's callbacks lead to. The
// references hold only while `storeAlive` has not expired; every callback the
// composition installs checks it first.
struct OverlayCompositionContext {
  store::AppsServices& apps;
  control::NotificationControlComposition& control;
  const focus::ControlSessionSurface& sessionSurface;
  // Where the overlay completes the control context and joins the mascot on
  // screen.
  store::OverlaySeam& seam;
  // Expires when the store goes.
  std::weak_ptr<const bool> storeAlive;
  std::function<std::optional<diagnostics::MascotAnalyticsIdentity>(const nlohmann::json& config)>
      persistentMascotAnalyticsIdentity;
  std::function<void(const std::set<std::string>& requestIds)> mascotReactionsFinished;
};

}  // namespace tovix::app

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
#include "platform/lifetime_guard.h"
#include "store/apps_services.h"
#include "store/overlay_seam.h"

namespace tovix::app {

// What the overlay composition joins of the store: the apps' surfaces and
// stores, the control layer, the sessions, the store's seam for the overlay,
// and the two store operations the overlay's callbacks lead to. The
// references hold only while `storeEntry` can be entered; every callback the
// composition installs enters it first.
struct OverlayCompositionContext {
  store::AppsServices& apps;
  control::NotificationControlComposition& control;
  const focus::ControlSessionSurface& sessionSurface;
  // Where the overlay completes the control context and joins the mascot on
  // screen.
  store::OverlaySeam& seam;
  // Closes when the store goes.
  platform::LifetimeGuard::Entry storeEntry;
  std::function<std::optional<diagnostics::MascotAnalyticsIdentity>(const nlohmann::json& config)>
      persistentMascotAnalyticsIdentity;
  std::function<void(const std::set<std::string>& requestIds)> mascotReactionsFinished;
};

}  // namespace tovix::app

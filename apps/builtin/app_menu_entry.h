#pragma once

#include <string>

#include "apps/app_menu/app_menu_activation.h"
#include "apps/model/tovix_system_app.h"

namespace tovix::apps {

// How a built-in app appears in the mascot's app menu.
struct AppMenuEntry {
  std::string appId;
  std::string label;
  std::string icon;
  AppMenuActivation activation = AppMenuActivation::none;

  bool operator==(const AppMenuEntry&) const = default;

  // While the app has an active session the entry offers to stop it (its
  // stop label, "stop.fill"); otherwise it shows the app's display info.
  static AppMenuEntry forApp(const TovixSystemApp& app);
  // The water and break apps always open. Any other app keeps the activation
  // it asks for; one that asks for none toggles when it works in the
  // background and opens its settings when it does not.
  static AppMenuActivation activationFor(const TovixSystemApp& app);
};

}  // namespace tovix::apps

#pragma once

#include <string>
#include <variant>

#include "apps/app_menu/app_menu_activation.h"

namespace tovix::overlay {

// One entry of the app menu around the mascot.
struct AppMenuItem {
  struct App {
    std::string appId;
    apps::AppMenuActivation activation = apps::AppMenuActivation::none;
    std::string title;
    std::string sfSymbol;
    bool operator==(const App&) const = default;
  };
  struct UpdateApp {
    std::string version;
    bool operator==(const UpdateApp&) const = default;
  };
  struct Sessions {
    bool operator==(const Sessions&) const = default;
  };
  struct ChangeMascot {
    bool operator==(const ChangeMascot&) const = default;
  };
  struct Settings {
    bool operator==(const Settings&) const = default;
  };

  std::variant<App, UpdateApp, Sessions, ChangeMascot, Settings> value;

  bool operator==(const AppMenuItem&) const = default;
};

}  // namespace tovix::overlay

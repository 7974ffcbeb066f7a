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
  };
  struct UpdateApp {
    std::string version;
  };
  struct Sessions {};
  struct ChangeMascot {};
  struct Settings {};

  std::variant<App, UpdateApp, Sessions, ChangeMascot, Settings> value;
};

}  // namespace tovix::overlay

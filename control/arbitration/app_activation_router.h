#pragma once

#include <functional>
#include <optional>
#include <string>

#include "overlay/app_menu/app_menu_item.h"

namespace tovix::control {

// Carries out an app menu entry the user confirmed by calling at most one of
// its callbacks, which the central store supplies.
class AppActivationRouter {
 public:
  struct Callbacks {
    std::function<bool(const std::string& appId)> isPaused;
    std::function<void(const std::string& appId)> resumeApp;
    std::function<void(const std::string& appId)> pauseApp;
    // Activates the app and gives its surface keyboard focus.
    std::function<void(const std::string& appId)> openApp;
    std::function<void()> openSessions;
    std::function<void()> openChangeMascot;
    // The app's settings when an id is given, else the settings.
    std::function<void(const std::optional<std::string>& appId)> openSettings;
    std::function<void()> openAppUpdate;
  };

  explicit AppActivationRouter(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

  // A paused app is not opened; toggling resumes a paused app and pauses a
  // running one. isPaused is asked at most once, only to open or toggle.
  void activate(const overlay::AppMenuItem& item) const;

 private:
  Callbacks callbacks_;
};

}  // namespace tovix::control

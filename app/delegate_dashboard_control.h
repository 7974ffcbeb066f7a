#pragma once

#include "app/app_delegate.h"
#include "app/dashboard_window_host.h"
#include "app/hotkeys/dashboard_window_control.h"

namespace tovix::app {

// The focus shortcut's dashboard: shown the way every other place shows it.
class DelegateDashboardControl final : public DashboardWindowControl {
 public:
  DelegateDashboardControl(DashboardWindowHost& window, AppDelegate& delegate) : window_(window), delegate_(delegate) {}

  bool isDashboardVisible() const override { return window_.isVisible(); }
  void closeDashboard() override { window_.close(); }
  void showDashboard() override { delegate_.showDashboard(std::nullopt); }

 private:
  DashboardWindowHost& window_;
  AppDelegate& delegate_;
};

}  // namespace tovix::app

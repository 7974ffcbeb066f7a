#pragma once

#include "app/dashboard_window_host.h"

namespace tovix::app {

// Where there is no display there is no dashboard to bring forward.
class NoDashboardWindow final : public DashboardWindowHost {
 public:
  bool hasWindow() const override { return false; }
  bool isVisible() const override { return false; }
  void bringToFront() override {}
  void close() override {}
  void onNextClose(std::function<void()>) override {}
};

}  // namespace tovix::app

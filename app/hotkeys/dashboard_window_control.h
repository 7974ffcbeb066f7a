#pragma once

namespace tovix::app {

// The dashboard window as the focus-toggle shortcut reaches it.
class DashboardWindowControl {
 public:
  virtual ~DashboardWindowControl() = default;

  // The dashboard window is open and shown.
  virtual bool isDashboardVisible() const = 0;
  virtual void closeDashboard() = 0;
  // Opens the dashboard on its default page and brings it forward.
  virtual void showDashboard() = 0;
};

}  // namespace tovix::app

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/deep_link_router.h"
#include "app/delegate_dashboard_control.h"
#include "app/main/connection_doctor_window.h"
#include "app/main/desktop_surroundings.h"
#include "app/main/menu_bar_tray.h"
#include "app/main/qt_dashboard_window.h"
#include "app/no_dashboard_window.h"
#include "app/shell_deep_link_actions.h"
#include "app/tovix_desktop_app.h"
#include "control/notifications/system/notification_service.h"
#include "control/notifications/system/sd_bus_notification_bus.h"
#include "control/notifications/system/system_notification_center.h"
#include "overlay/manager/mascot_overlay_owner.h"
#include "store/app_store.h"
#include "ui/qt/image_library.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/view_renderer.h"

namespace tovix::app {

// What the program shows around the running store: the dashboard window (on
// a display), the application delegate, the tray's menu-bar panel, the
// connection doctor's window, the routing of links and the desktop
// notification delegate. Built after the store and gone before it stops.
class DesktopShell {
 public:
  struct Inputs {
    ui::QtExecutor& loop;
    const ui::ViewRenderer& renderer;
    const ui::ImageLibrary& images;
    store::AppStore& store;
    DesktopSurroundings& desktop;
    // The session bus, where the desktop notification service is; may be empty.
    std::string sessionBusAddress;
    bool onDisplay;
  };

  explicit DesktopShell(Inputs inputs);
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  // A later launch of the program handed over its links; none means the user
  // opened the program again.
  void handOver(const std::vector<std::string>& links);
  void applicationWillTerminate() { delegate_->applicationWillTerminate(); }

 private:
  void buildDashboard();
  void buildDelegate();
  void buildTrayAndDoctor();
  void buildLinks();

  Inputs in_;
  std::shared_ptr<overlay::MascotOverlayOwner> overlay_;
  std::optional<TovixDesktopApp> desktopApp_;
  std::optional<QtDashboardWindow> dashboardWindow_;
  NoDashboardWindow noDashboard_;
  std::optional<AppDelegate> delegate_;
  std::optional<DelegateDashboardControl> dashboardControl_;
  control::SdBusNotificationBus notificationBus_;
  std::optional<control::NotificationService> notificationService_;
  std::optional<control::SystemNotificationCenter> systemNotifications_;
  std::unique_ptr<MenuBarTray> tray_;
  std::optional<ConnectionDoctorWindow> doctorWindow_;
  std::optional<ShellDeepLinkActions> linkActions_;
  std::optional<DeepLinkRouter> links_;
};

}  // namespace tovix::app

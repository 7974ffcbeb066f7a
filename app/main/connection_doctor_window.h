#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "dashboard/doctor_view/connection_doctor_view.h"
#include "platform/notification_center.h"
#include "ui/qt/qt_executor.h"
#include "ui/qt/view_renderer.h"
#include "ui/qt/view_window.h"

namespace tovix::app {

// The connection doctor's card in a window of its own, opened, or brought
// forward, each time the program posts "openConnectionDoctor" (the tray's
// "Diagnose Connection..." row). Each opening runs the checks afresh; closing
// the window ends the look.
class ConnectionDoctorWindow final : public QObject {
 public:
  static constexpr const char* kOpenNotification = "openConnectionDoctor";

  ConnectionDoctorWindow(ui::QtExecutor& loop, const ui::ViewRenderer& renderer,
                         platform::NotificationCenter& notifications,
                         std::function<doctor::ConnectionDoctorView::Services()> services);
  ~ConnectionDoctorWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void open();
  void close();

  ui::QtExecutor& loop_;
  const ui::ViewRenderer& renderer_;
  platform::NotificationCenter& notifications_;
  platform::NotificationCenter::Token observer_;
  std::function<doctor::ConnectionDoctorView::Services()> services_;
  std::unique_ptr<doctor::ConnectionDoctorView> card_;
  std::unique_ptr<ui::ViewWindow> window_;
};

}  // namespace tovix::app

#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <memory>

#include "ui/qt/view_window.h"

namespace tovix::ui {

// A panel opened from an icon in the system tray, below or above the icon.
// Where there is no tray the panel is a plain window instead.
class TrayPanel {
 public:
  TrayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size,
            const QIcon& icon);
  ~TrayPanel();

  bool hasTray() const { return tray_ != nullptr; }
  ViewWindow& panel() { return panel_; }
  // Shows the tray icon, or the window where there is no tray.
  void show();
  void setIcon(const QIcon& icon) {
    if (tray_) tray_->setIcon(icon);
  }

 private:
  void toggle();

  ViewWindow panel_;
  std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace tovix::ui

#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>

#include "platform/pointer_intent_source.h"
#include "ui/qt/transient_dismissal.h"
#include "ui/qt/view_window.h"

namespace tovix::ui {

// A panel opened from an icon in the system tray, below or above the icon.
// A second click on the icon closes it, and so does what closes a menu (see
// transient_dismissal.h); `presses` tells it of presses in other
// applications' windows, without which only Escape and a lost keyboard close
// it. Where there is no tray the panel is a plain window instead.
class TrayPanel {
 public:
  TrayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size,
            const QIcon& icon, platform::PointerIntentSource* presses = nullptr);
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
  std::optional<TransientDismissal> dismissal_;
};

}  // namespace tovix::ui

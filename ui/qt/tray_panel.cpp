#include "ui/qt/tray_panel.h"

#include <QGuiApplication>
#include <QScreen>

namespace tovix::ui {

namespace {

// Placed by the panel itself, over every window, and never holding the pointer as a popup would.
Qt::WindowFlags panelFlags() {
  return QSystemTrayIcon::isSystemTrayAvailable() ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                        Qt::X11BypassWindowManagerHint
                                                  : Qt::Window;
}

}  // namespace

TrayPanel::TrayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body, Size size,
                     const QIcon& icon, platform::PointerIntentSource* presses)
    : panel_(loop, renderer, std::move(body), panelFlags()) {
  panel_.resize(size);
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  tray_ = std::make_unique<QSystemTrayIcon>(icon);
  // A press on the icon is left to its click, which toggles the panel.
  dismissal_.emplace(panel_.widget(), presses, [this](QPoint at) { return tray_->geometry().contains(at); });
  QObject::connect(tray_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) toggle();
  });
}

TrayPanel::~TrayPanel() = default;

void TrayPanel::show() {
  if (tray_) {
    tray_->show();
  } else {
    panel_.widget().show();
  }
}

void TrayPanel::toggle() {
  QWidget& widget = panel_.widget();
  if (widget.isVisible()) {
    widget.hide();
    return;
  }
  // Sized to its content before its first frame, which the placement needs too.
  panel_.renderNow();
  // Centred under the icon, or over it when the tray is at the bottom of the screen.
  const QRect icon = tray_->geometry();
  QPoint at(icon.center().x() - widget.width() / 2, icon.bottom() + 1);
  if (const QScreen* screen = QGuiApplication::screenAt(icon.center())) {
    const QRect area = screen->availableGeometry();
    if (at.y() + widget.height() > area.bottom()) at.setY(icon.top() - widget.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - widget.width())));
  }
  widget.move(at);
  widget.show();
  // Takes the keyboard for Escape: no window manager gives it to a window it does not manage.
  widget.activateWindow();
}

}  // namespace tovix::ui

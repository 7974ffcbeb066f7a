#include "app/main/qt_dashboard_window.h"

#include <QEvent>

#include "dashboard/kit/window_layout.h"

namespace tovix::app {

QtDashboardWindow::QtDashboardWindow(platform::Executor& loop, const ui::ViewRenderer& renderer,
                                     ui::ViewWindow::Body body, ui::Environment environment)
    : window_(loop, renderer, std::move(body), Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint,
              std::move(environment)) {
  auto& widget = window_.widget();
  widget.setWindowTitle("Tovix");
  window_.resize(dashboard::WindowLayout::defaultSize);
  const auto minimum = dashboard::WindowLayout::minimumSize;
  widget.setMinimumSize(static_cast<int>(minimum.width), static_cast<int>(minimum.height));
  widget.installEventFilter(this);
}

void QtDashboardWindow::bringToFront() {
  auto& widget = window_.widget();
  widget.show();
  widget.raise();
  widget.activateWindow();
}

bool QtDashboardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_.widget() && event->type() == QEvent::Close)
    if (auto closing = std::exchange(closing_, nullptr)) closing();
  return false;
}

}  // namespace tovix::app

#pragma once

#include <QObject>
#include <functional>

#include "app/dashboard_window_host.h"
#include "ui/qt/view_window.h"

namespace tovix::app {

// The dashboard in a normal window of the desktop. Closing it hides it; the
// program keeps running.
class QtDashboardWindow final : public QObject, public DashboardWindowHost {
 public:
  QtDashboardWindow(platform::Executor& loop, const ui::ViewRenderer& renderer, ui::ViewWindow::Body body,
                    ui::Environment environment);

  bool hasWindow() const override { return true; }
  bool isVisible() const override { return window_.widget().isVisible(); }
  void bringToFront() override;
  void close() override { window_.widget().close(); }
  void onNextClose(std::function<void()> closing) override { closing_ = std::move(closing); }

  ui::ViewWindow& window() { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ui::ViewWindow window_;
  std::function<void()> closing_;
};

}  // namespace tovix::app

#include "app/main/connection_doctor_window.h"

#include <QEvent>

#include "dashboard/kit/window_environment.h"

namespace tovix::app {
namespace {

constexpr ui::Size kCardSize{600, 760};

}  // namespace

ConnectionDoctorWindow::ConnectionDoctorWindow(ui::QtExecutor& loop, const ui::ViewRenderer& renderer,
                                               platform::NotificationCenter& notifications,
                                               std::function<doctor::ConnectionDoctorView::Services()> services)
    : loop_(loop), renderer_(renderer), notifications_(notifications), services_(std::move(services)) {
  observer_ = notifications_.addObserver(kOpenNotification, loop_, [this](const platform::Notification&) { open(); });
}

ConnectionDoctorWindow::~ConnectionDoctorWindow() {
  notifications_.removeObserver(observer_);
  if (card_ && window_ && window_->widget().isVisible()) card_->hidden();
}

void ConnectionDoctorWindow::open() {
  if (!window_) {
    card_ = std::make_unique<doctor::ConnectionDoctorView>(
        services_(), [this] { close(); }, [](diagnostics::WindowAction, const auto&) {});
    ui::Environment environment;
    environment.set(dashboard::windowExecutor, static_cast<platform::Executor*>(&loop_));
    window_ = std::make_unique<ui::ViewWindow>(
        loop_, renderer_, [card = card_.get()] { return card->view(); },
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, std::move(environment));
    window_->watch(card_->changed());
    window_->resize(kCardSize);
    window_->widget().setWindowTitle("Connection Doctor");
    window_->widget().installEventFilter(this);
  }
  auto& widget = window_->widget();
  if (!widget.isVisible()) card_->shown();
  widget.show();
  widget.raise();
  widget.activateWindow();
}

void ConnectionDoctorWindow::close() {
  if (window_) window_->widget().close();
}

bool ConnectionDoctorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (window_ && watched == &window_->widget() && event->type() == QEvent::Close) card_->hidden();
  return false;
}

}  // namespace tovix::app

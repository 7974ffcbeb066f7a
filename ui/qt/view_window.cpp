#include "ui/qt/view_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "ui/qt/alpha_region.h"
#include "ui/qt/qt_key_table.h"

namespace tovix::ui {

class ViewWindow::Surface : public QWidget {
 public:
  Surface(ViewWindow& host, Qt::WindowFlags flags) : QWidget(nullptr, flags), host_(host) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    host_.renderer_.paint(painter, host_.drawn_);
  }

  void resizeEvent(QResizeEvent*) override { host_.render(); }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (host_.tree_) host_.pointer_.move(*host_.tree_, point(event));
  }

  void leaveEvent(QEvent*) override {
    if (host_.tree_) host_.pointer_.move(*host_.tree_, std::nullopt);
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Only a popup, which holds the pointer, hears presses outside itself; Qt's own handling closes it.
    if (!rect().contains(event->position().toPoint())) return QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && host_.tree_) {
      if (host_.keyboard_.click(*host_.tree_, point(event))) host_.setNeedsRender();
      host_.pointer_.press(*host_.tree_, point(event));
    }
  }

  // Keys no view takes get Qt's own handling, in which Escape closes a popup.
  void keyPressEvent(QKeyEvent* event) override {
    if (!host_.tree_) return QWidget::keyPressEvent(event);
    // A handler may close the window, destroying this widget with it.
    const auto entry = host_.lifetime_.entry();
    if (!host_.keyboard_.keyDown(*host_.tree_, keyEventFrom(*event))) return QWidget::keyPressEvent(event);
    if (entry.enter()) host_.setNeedsRender();
  }

  // Tab and Shift-Tab move focus between the views' text fields, not between
  // Qt widgets: saying no sends them on to keyPressEvent.
  bool focusNextPrevChild(bool) override { return false; }

  void wheelEvent(QWheelEvent* event) override {
    if (!host_.tree_) return event->ignore();
    // Touchpads give points; a wheel gives eighths of a degree, 15 degrees a notch.
    const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * pointsPerNotch
                                                       : QPointF(event->pixelDelta());
    const Point at{event->position().x(), event->position().y()};
    if (!host_.pointer_.scroll(*host_.tree_, at, {-delta.x(), -delta.y()})) event->ignore();
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::string> text =
        host_.tree_ ? host_.tree_->helpAt({static_cast<double>(help->pos().x()), static_cast<double>(help->pos().y())})
                    : std::nullopt;
    if (text) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(*text), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && host_.tree_) host_.pointer_.release(*host_.tree_, point(event));
  }

 private:
  static Point point(const QMouseEvent* event) { return {event->position().x(), event->position().y()}; }

  static constexpr double pointsPerNotch = 48;

  ViewWindow& host_;
};

ViewWindow::ViewWindow(platform::Executor& loop, const ViewRenderer& renderer, Body body, Qt::WindowFlags flags,
                       Environment environment)
    : loop_(loop),
      renderer_(renderer),
      body_(std::move(body)),
      environment_(std::move(environment)),
      surface_(std::make_unique<Surface>(*this, flags)) {
  connections_.emplace_back(states_.changed().connect([this] { setNeedsRender(); }));
}

ViewWindow::~ViewWindow() { lifetime_.close(); }

QWidget& ViewWindow::widget() { return *surface_; }
const QWidget& ViewWindow::widget() const { return *surface_; }

void ViewWindow::resize(Size size) {
  const QSize next(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
  if (next == surface_->size()) return;
  surface_->resize(next);
  // A shown window hears of its new size only when the window system reports a size other than the one
  // the widget already holds, which it need not; a hidden one hears of it when shown.
  if (surface_->isVisible()) setNeedsRender();
}

Size ViewWindow::size() const {
  return {static_cast<double>(surface_->width()), static_cast<double>(surface_->height())};
}

void ViewWindow::setNeedsRender() {
  if (const auto animation = currentAnimation()) changeAnimation_ = animation;
  if (renderPending_) return;
  renderPending_ = true;
  loop_.post([this, entry = lifetime_.entry()] {
    if (entry.enter()) render();
  });
}

void ViewWindow::setBody(Body body) {
  body_ = std::move(body);
  setNeedsRender();
}

void ViewWindow::renderNow() { render(); }

void ViewWindow::render() {
  renderPending_ = false;
  LayoutTree next = renderer_.layOut(body_(), size(), environment_, &states_);
  tree_.emplace(std::move(next));
  animator_.change(renderer_.record(*tree_), std::exchange(changeAnimation_, std::nullopt),
                   environment_[accessibilityReduceMotion], loop_.uptime());
  showFrame();
  pointer_.update(*tree_);
  appearance_.update(*tree_);
  if (onRender_) onRender_();
}

void ViewWindow::showFrame() {
  const double now = loop_.uptime();
  drawn_ = animator_.frame(now);
  if (tree_) renderer_.addCaret(drawn_, *tree_, keyboard_.editing());
  surface_->update();
  if (!animator_.isRunning(now)) {
    frames_.cancel();
  } else if (frames_.isCancelled()) {
    frames_ = loop_.repeat(1.0 / 60, [this, entry = lifetime_.entry()] {
      if (entry.enter()) showFrame();
    });
  }
}

QRegion ViewWindow::drawnRegion() const {
  QImage image(surface_->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer_.paint(painter, drawn_);
  }
  return alphaRegion(image);
}

}  // namespace tovix::ui

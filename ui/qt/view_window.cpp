#include "ui/qt/view_window.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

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
    if (event->button() == Qt::LeftButton && host_.tree_) host_.pointer_.press(*host_.tree_, point(event));
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && host_.tree_) host_.pointer_.release(*host_.tree_, point(event));
  }

 private:
  static Point point(const QMouseEvent* event) { return {event->position().x(), event->position().y()}; }

  ViewWindow& host_;
};

ViewWindow::ViewWindow(platform::Executor& loop, const ViewRenderer& renderer, Body body, Qt::WindowFlags flags,
                       Environment environment)
    : loop_(loop),
      renderer_(renderer),
      body_(std::move(body)),
      environment_(std::move(environment)),
      surface_(std::make_unique<Surface>(*this, flags)) {}

ViewWindow::~ViewWindow() { *alive_ = false; }

QWidget& ViewWindow::widget() { return *surface_; }

void ViewWindow::resize(Size size) {
  surface_->resize(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
}

Size ViewWindow::size() const { return {static_cast<double>(surface_->width()), static_cast<double>(surface_->height())}; }

void ViewWindow::setNeedsRender() {
  if (renderPending_) return;
  renderPending_ = true;
  loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
    auto living = alive.lock();
    if (!living || !*living) return;
    render();
  });
}

void ViewWindow::render() {
  renderPending_ = false;
  tree_.emplace(renderer_.layOut(body_(), size(), environment_));
  drawn_ = renderer_.record(*tree_);
  pointer_.update(*tree_);
  surface_->update();
  if (onRender_) onRender_();
}

QRegion ViewWindow::drawnRegion() const {
  QImage image(surface_->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer_.paint(painter, drawn_);
  }
  QImage mask(image.size(), QImage::Format_MonoLSB);
  mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mask.fill(0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) > 0) mask.setPixel(x, y, 1);
    }
  }
  return QRegion(QBitmap::fromImage(mask));
}

}  // namespace tovix::ui

#include "ui/qt/overlay_panel.h"

#include <QWindow>

#include "ui/qt/x11_desktop.h"

namespace tovix::ui {

OverlayPanel::OverlayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body)
    : window_(loop, renderer, std::move(body),
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  QWidget& widget = window_.widget();
  widget.setAttribute(Qt::WA_TranslucentBackground);
  widget.setAttribute(Qt::WA_ShowWithoutActivating);
  window_.onRender([this] { reshape(); });
}

void OverlayPanel::show() {
  QWidget& widget = window_.widget();
  widget.show();
  if (QWindow* handle = widget.windowHandle()) showOnAllDesktops(*handle);
}

// The window's shape is what was drawn, so outside it neither the window's
// pixels nor its input exist, with or without a compositor.
void OverlayPanel::reshape() {
  QWidget& widget = window_.widget();
  const QRegion drawn = window_.drawnRegion();
  if (QWindow* handle = widget.windowHandle()) handle->setFlag(Qt::WindowTransparentForInput, drawn.isEmpty());
  if (drawn.isEmpty()) {
    widget.clearMask();
  } else {
    widget.setMask(drawn);
  }
}

}  // namespace tovix::ui

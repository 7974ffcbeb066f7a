#include "ui/qt/overlay_panel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <atomic>

#include "ui/qt/qt_key_table.h"
#include "ui/qt/screen_space.h"
#include "ui/qt/x11_desktop.h"
#include "ui/views.h"

namespace tovix::ui {

namespace {

std::uint64_t nextPanelID() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

// Sees the window's key presses before its views do, and whether a mouse
// button is held on it.
class OverlayPanel::Events : public QObject {
 public:
  explicit Events(OverlayPanel& panel) : panel_(panel) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        // The handler may close the panel: nothing of it is touched afterwards.
        return panel_.onKeyDown && panel_.onKeyDown(keyEventFrom(*static_cast<QKeyEvent*>(event)));
      case QEvent::MouseButtonPress:
        panel_.buttonHeld_ = true;
        return false;
      case QEvent::MouseButtonRelease:
        panel_.buttonHeld_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        return false;
      default:
        return false;
    }
  }

 private:
  OverlayPanel& panel_;
};

OverlayPanel::OverlayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body,
                           PointerLocation pointer)
    : loop_(loop),
      window_(loop, renderer, body ? std::move(body) : [] { return ZStack(std::vector<View>{}); },
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      events_(std::make_unique<Events>(*this)),
      pointer_(std::move(pointer)),
      id_(nextPanelID()),
      fade_(loop, [this](double alpha) { applyAlpha(alpha); }) {
  widget().setAttribute(Qt::WA_TranslucentBackground);
  widget().setAttribute(Qt::WA_ShowWithoutActivating);
  widget().installEventFilter(events_.get());
  window_.onRender([this] { reshape(); });
}

OverlayPanel::~OverlayPanel() {
  trackingTimer_.cancel();
  detachFromParent();
  for (OverlayPanel* panel : attached_) panel->parent_ = nullptr;
  widget().removeEventFilter(events_.get());
}

Point OverlayPanel::currentPointerLocation() { return ScreenSpace::ofPrimaryScreen().pointFromQt(QCursor::pos()); }

Rect OverlayPanel::frame() const { return ScreenSpace::ofPrimaryScreen().fromQt(widget().geometry()); }

void OverlayPanel::setFrame(Rect frame) {
  const Rect old = this->frame();
  widget().setGeometry(ScreenSpace::ofPrimaryScreen().toQt(frame));
  const Rect now = this->frame();
  moveAttached(now.x - old.x, now.y - old.y);
}

void OverlayPanel::setContent(std::function<View()> body) { window_.setBody(std::move(body)); }

bool OverlayPanel::isVisible() const { return widget().isVisible(); }

void OverlayPanel::orderFront() {
  if (closed_) return;
  widget().show();
  if (auto* parent = dynamic_cast<OverlayPanel*>(parent_)) {
    parent->raiseWithAttached();
  } else {
    raiseWithAttached();
  }
  if (QWindow* handle = widget().windowHandle()) showOnAllDesktops(*handle);
  resumeTracking();
}

void OverlayPanel::orderOut() {
  trackingTimer_.cancel();
  widget().hide();
}

void OverlayPanel::close() {
  tracking_ = false;
  orderOut();
  detachFromParent();
  for (OverlayPanel* panel : std::exchange(attached_, {})) panel->parent_ = nullptr;
  closed_ = true;
  widget().close();
}

void OverlayPanel::setAlpha(double alpha) {
  fade_.stop();
  applyAlpha(alpha);
}

void OverlayPanel::animateAlpha(double alpha, double seconds, std::function<void()> completion) {
  fade_.run(alpha_, alpha, seconds, std::move(completion));
}

void OverlayPanel::applyAlpha(double alpha) {
  alpha_ = std::clamp(alpha, 0.0, 1.0);
  widget().setWindowOpacity(alpha_);
}

void OverlayPanel::setAllowsKeyboardFocus(bool allows) {
  allowsKeyboardFocus_ = allows;
  setWindowFlag(Qt::WindowDoesNotAcceptFocus, !allows);
}

// Tells the window system without re-creating the window, which would hide it.
void OverlayPanel::setWindowFlag(Qt::WindowType flag, bool on) {
  widget().overrideWindowFlags(widget().windowFlags().setFlag(flag, on));
  if (QWindow* handle = widget().windowHandle()) handle->setFlag(flag, on);
}

bool OverlayPanel::isKey() const {
  const QWindow* handle = widget().windowHandle();
  return handle && QGuiApplication::focusWindow() == handle;
}

void OverlayPanel::makeKeyAndOrderFront() {
  if (closed_ || !allowsKeyboardFocus_) return;
  orderFront();
  if (QWindow* handle = widget().windowHandle()) handle->requestActivate();
}

std::optional<FirstResponder> OverlayPanel::firstResponder() const {
  if (window_.keyboardFocus().editing()) return FirstResponder{.isTextInput = true};
  if (isKey()) return FirstResponder{};
  return std::nullopt;
}

void OverlayPanel::attach(PanelWindow& parent, Ordering ordering) {
  if (&parent == this) return;
  detachFromParent();
  parent_ = &parent;
  ordering_ = ordering;
  if (auto* panel = dynamic_cast<OverlayPanel*>(&parent)) {
    panel->attached_.push_back(this);
    if (panel->isVisible()) panel->raiseWithAttached();
  }
}

void OverlayPanel::detachFromParent() {
  if (auto* panel = dynamic_cast<OverlayPanel*>(parent_)) std::erase(panel->attached_, this);
  parent_ = nullptr;
}

void OverlayPanel::raiseWithAttached() {
  for (const Ordering side : {Ordering::below, Ordering::above}) {
    if (side == Ordering::above && isVisible()) widget().raise();
    for (OverlayPanel* panel : attached_) {
      if (panel->ordering_ == side && panel->isVisible()) panel->raiseWithAttached();
    }
  }
}

void OverlayPanel::moveAttached(double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  for (OverlayPanel* panel : attached_) {
    Rect frame = panel->frame();
    frame.x += dx;
    frame.y += dy;
    panel->setFrame(frame);
  }
}

void OverlayPanel::setMousePassthrough(bool on) {
  if (on && buttonHeld_) return;
  if (on && solidHitTest) startMousePassthroughTracking();
  if (on == passthrough_) return;
  passthrough_ = on;
  applyInputShape();
}

void OverlayPanel::startMousePassthroughTracking() {
  tracking_ = true;
  resumeTracking();
}

// Tracking runs only while it can matter, so that hidden panels cost nothing.
void OverlayPanel::resumeTracking() {
  if (!tracking_ || closed_ || !isVisible() || !solidHitTest || !trackingTimer_.isCancelled()) return;
  trackingTimer_ = loop_.repeat(1.0 / 30, [this] { track(); });
}

void OverlayPanel::track() {
  if (!solidHitTest || !isVisible()) return trackingTimer_.cancel();
  if (buttonHeld_) return setMousePassthrough(false);
  const Point at = pointer_();
  const Rect frame = this->frame();
  setMousePassthrough(!solidHitTest({at.x - frame.x, at.y - frame.y}));
}

// The window's shape is what was drawn, so outside it neither the window's
// pixels nor its input exist, with or without a compositor.
void OverlayPanel::reshape() {
  const QRegion drawn = window_.drawnRegion();
  drawnNothing_ = drawn.isEmpty();
  if (drawnNothing_) {
    widget().clearMask();
  } else {
    widget().setMask(drawn);
  }
  applyInputShape();
}

void OverlayPanel::applyInputShape() { setWindowFlag(Qt::WindowTransparentForInput, passthrough_ || drawnNothing_); }

}  // namespace tovix::ui

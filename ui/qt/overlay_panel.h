#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/opacity_animation.h"
#include "ui/panel_window.h"
#include "ui/qt/view_window.h"

namespace tovix::ui {

// A borderless, transparent window above all others on every desktop that
// takes keyboard focus only while it allows it and never activates the
// application when shown. Without a `solidHitTest` only what its view draws
// takes the mouse: clicks anywhere else reach the windows below. With one,
// pass-through tracking (while the panel is shown) follows the pointer and
// lets the mouse through wherever the hit test says no.
//
// X11 has no child windows of this kind: an attached panel is restacked
// above or below its parent whenever either is shown, and moved along when
// the parent's frame changes.
class OverlayPanel : public PanelWindow {
 public:
  // Where the pointer is now, in screen points.
  using PointerLocation = std::function<Point()>;

  OverlayPanel(platform::Executor& loop, const ViewRenderer& renderer, ViewWindow::Body body = {},
               PointerLocation pointer = currentPointerLocation);
  ~OverlayPanel() override;
  OverlayPanel(const OverlayPanel&) = delete;
  OverlayPanel& operator=(const OverlayPanel&) = delete;

  static Point currentPointerLocation();

  ViewWindow& window() { return window_; }

  std::uint64_t panelID() const override { return id_; }
  Rect frame() const override;
  void setFrame(Rect frame) override;
  void setContent(std::function<View()> body) override;
  void setNeedsRender() override { window_.setNeedsRender(); }
  bool isVisible() const override;
  void orderFront() override;
  void orderOut() override;
  void close() override;
  double alpha() const override { return alpha_; }
  void setAlpha(double alpha) override;
  void animateAlpha(double alpha, double seconds, std::function<void()> completion) override;
  bool allowsKeyboardFocus() const override { return allowsKeyboardFocus_; }
  void setAllowsKeyboardFocus(bool allows) override;
  bool isKey() const override;
  void makeKeyAndOrderFront() override;
  std::optional<FirstResponder> firstResponder() const override;
  void attach(PanelWindow& parent, Ordering ordering) override;
  void detachFromParent() override;
  PanelWindow* parent() const override { return parent_; }
  bool mousePassthrough() const override { return passthrough_; }
  void setMousePassthrough(bool on) override;
  void startMousePassthroughTracking() override;
  bool isTrackingMousePassthrough() const override { return tracking_; }

 private:
  class Events;

  QWidget& widget() { return window_.widget(); }
  const QWidget& widget() const { return window_.widget(); }
  void applyAlpha(double alpha);
  void setWindowFlag(Qt::WindowType flag, bool on);
  void reshape();
  void applyInputShape();
  void resumeTracking();
  void track();
  // Raises the panel with the panels attached to it: those below first, then
  // the panel, then those above.
  void raiseWithAttached();
  void moveAttached(double dx, double dy);
  bool buttonHeldOnPanel() const;

  platform::Executor& loop_;
  ViewWindow window_;
  std::unique_ptr<Events> events_;
  PointerLocation pointer_;
  std::uint64_t id_;
  bool closed_ = false;
  double alpha_ = 1;
  OpacityAnimation fade_;
  bool allowsKeyboardFocus_ = false;
  bool passthrough_ = false;
  bool tracking_ = false;
  bool buttonHeld_ = false;
  bool drawnNothing_ = true;
  platform::TimerHandle trackingTimer_;
  PanelWindow* parent_ = nullptr;
  Ordering ordering_ = Ordering::above;
  std::vector<OverlayPanel*> attached_;
};

}  // namespace tovix::ui

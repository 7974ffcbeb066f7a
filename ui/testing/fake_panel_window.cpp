#include "ui/testing/fake_panel_window.h"

#include <utility>

namespace tovix::ui::testing {

FakePanelWindow::FakePanelWindow(FakePanelWindowFactory& factory, std::uint64_t id, Rect frame)
    : factory_(factory), id_(id), frame_(frame) {}

void FakePanelWindow::setFrame(Rect frame) {
  if (frame == frame_) return;
  frame_ = frame;
  ++frameChanges_;
}

void FakePanelWindow::setContent(std::function<View()> body) {
  body_ = std::move(body);
  ++renders_;
}

void FakePanelWindow::orderFront() {
  if (!closed_) visible_ = true;
}

void FakePanelWindow::orderOut() {
  visible_ = false;
  if (factory_.key_ == this) factory_.setKey(nullptr);
}

void FakePanelWindow::close() {
  orderOut();
  detachFromParent();
  tracking_ = false;
  closed_ = true;
}

void FakePanelWindow::animateAlpha(double alpha, double seconds, std::function<void()> completion) {
  if (completion_) {
    // A new animation cuts the running one short.
    auto previous = std::exchange(completion_, nullptr);
    previous();
  }
  animatingTo_ = alpha;
  animationSeconds_ = seconds;
  completion_ = std::move(completion);
}

void FakePanelWindow::finishAnimation() {
  if (!animatingTo_) return;
  alpha_ = *animatingTo_;
  animatingTo_.reset();
  if (auto completion = std::exchange(completion_, nullptr)) completion();
}

bool FakePanelWindow::isKey() const { return factory_.key_ == this; }

void FakePanelWindow::makeKeyAndOrderFront() {
  if (closed_ || !allowsKeyboardFocus_) return;
  visible_ = true;
  factory_.setKey(this);
}

void FakePanelWindow::attach(PanelWindow& parent, Ordering ordering) {
  parent_ = &parent;
  ordering_ = ordering;
}

void FakePanelWindow::detachFromParent() {
  parent_ = nullptr;
  ordering_.reset();
}

std::shared_ptr<PanelWindow> FakePanelWindowFactory::makePanel(Rect contentRect) {
  auto panel = std::make_shared<FakePanelWindow>(*this, nextID_++, contentRect);
  panels_.push_back(panel);
  return panel;
}

std::vector<std::shared_ptr<FakePanelWindow>> FakePanelWindowFactory::visiblePanels() const {
  std::vector<std::shared_ptr<FakePanelWindow>> visible;
  for (const auto& weak : panels_) {
    if (auto panel = weak.lock(); panel && panel->isVisible()) visible.push_back(panel);
  }
  return visible;
}

void FakePanelWindowFactory::setKey(PanelWindow* panel) {
  auto* previous = std::exchange(key_, panel);
  if (previous == panel) return;
  if (previous) keyFocusChanged.emit(previous, false);
  if (panel) keyFocusChanged.emit(panel, true);
}

}  // namespace tovix::ui::testing

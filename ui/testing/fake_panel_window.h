#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/panel_window.h"

namespace tovix::ui::testing {

class FakePanelWindowFactory;

// A panel that only keeps its state, for tests without a display. Alpha
// animations wait until the test finishes them.
class FakePanelWindow : public PanelWindow {
 public:
  FakePanelWindow(FakePanelWindowFactory& factory, std::uint64_t id, Rect frame);

  std::uint64_t panelID() const override { return id_; }
  Rect frame() const override { return frame_; }
  void setFrame(Rect frame) override;
  void setContent(std::function<View()> body) override;
  void setNeedsRender() override { ++renders_; }
  bool isVisible() const override { return visible_; }
  void orderFront() override;
  void orderOut() override;
  void close() override;
  double alpha() const override { return alpha_; }
  void setAlpha(double alpha) override { alpha_ = alpha; }
  void animateAlpha(double alpha, double seconds, std::function<void()> completion) override;
  bool allowsKeyboardFocus() const override { return allowsKeyboardFocus_; }
  void setAllowsKeyboardFocus(bool allows) override { allowsKeyboardFocus_ = allows; }
  bool isKey() const override;
  void makeKeyAndOrderFront() override;
  std::optional<FirstResponder> firstResponder() const override { return firstResponder_; }
  void setFirstResponder(std::optional<FirstResponder> responder) { firstResponder_ = responder; }
  void attach(PanelWindow& parent, Ordering ordering) override;
  void detachFromParent() override;
  PanelWindow* parent() const override { return parent_; }
  bool mousePassthrough() const override { return passthrough_; }
  void setMousePassthrough(bool on) override { passthrough_ = on; }
  void startMousePassthroughTracking() override { tracking_ = true; }
  bool isTrackingMousePassthrough() const override { return tracking_; }

  bool isClosed() const { return closed_; }
  std::optional<Ordering> ordering() const { return ordering_; }
  // The function that returns what the panel draws; empty before setContent.
  const std::function<View()>& content() const { return body_; }
  int frameChanges() const { return frameChanges_; }
  int renders() const { return renders_; }
  // The running alpha animation's target and length, if one runs.
  std::optional<double> animatingTo() const { return animatingTo_; }
  double animationSeconds() const { return animationSeconds_; }
  // Reaches the animation's target and runs its completion.
  void finishAnimation();

 private:
  FakePanelWindowFactory& factory_;
  std::uint64_t id_;
  Rect frame_;
  std::function<View()> body_;
  bool visible_ = false;
  bool closed_ = false;
  double alpha_ = 1;
  bool allowsKeyboardFocus_ = false;
  std::optional<FirstResponder> firstResponder_;
  PanelWindow* parent_ = nullptr;
  std::optional<Ordering> ordering_;
  bool passthrough_ = false;
  bool tracking_ = false;
  int frameChanges_ = 0;
  int renders_ = 0;
  std::optional<double> animatingTo_;
  double animationSeconds_ = 0;
  std::function<void()> completion_;
};

// Makes fake panels and keeps which one holds keyboard focus.
class FakePanelWindowFactory : public PanelWindowFactory {
 public:
  std::shared_ptr<PanelWindow> makePanel(Rect contentRect) override;
  bool reduceMotion() const override { return reduceMotion_; }
  void setReduceMotion(bool on) { reduceMotion_ = on; }

  // Every panel made so far, closed ones included, oldest first.
  const std::vector<std::weak_ptr<FakePanelWindow>>& panels() const { return panels_; }
  // The live panels that are visible now, oldest first.
  std::vector<std::shared_ptr<FakePanelWindow>> visiblePanels() const;
  const PanelWindow* keyPanel() const { return key_; }
  // Focus moves to another application's window.
  void resignKey() { setKey(nullptr); }

 private:
  friend class FakePanelWindow;

  // Moves keyboard focus and tells keyFocusChanged: the panel losing it first.
  void setKey(PanelWindow* panel);

  std::vector<std::weak_ptr<FakePanelWindow>> panels_;
  PanelWindow* key_ = nullptr;
  std::uint64_t nextID_ = 1;
  bool reduceMotion_ = false;
};

}  // namespace tovix::ui::testing

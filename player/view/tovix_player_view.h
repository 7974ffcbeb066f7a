#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "player/stage_host.h"
#include "player/stage_layer.h"
#include "ui/geometry.h"
#include "ui/key_event.h"
#include "ui/view.h"

namespace tovix::player {

class TovixPlayer;

// Shows a player's stage and turns pointer, keyboard and accessibility input
// into the player's hover and click. The view does not draw itself: the
// player puts its stage into the view's layer, and `body()` draws that layer.
// The window that holds the view tells it where it is (the move and layout
// calls) and asks for a new drawing after `needsDisplay`. With `pointer` off
// the view lets the mouse through to what lies below, takes no keys and
// reports no hover. Owned by a shared_ptr; main loop only.
class TovixPlayerView final : public StageHost, public std::enable_shared_from_this<TovixPlayerView> {
 public:
  // What the view knows of the window it is in.
  struct Window {
    double backingScale = 1;
  };

  static constexpr double kClickSlop = 4.0;

  static std::shared_ptr<TovixPlayerView> create(std::shared_ptr<TovixPlayer> player, bool pointer);

  // For make_shared only.
  struct Token {};
  TovixPlayerView(Token, bool pointer);
  TovixPlayerView(const TovixPlayerView&) = delete;
  TovixPlayerView& operator=(const TovixPlayerView&) = delete;

  StageLayer* layer() override { return &layer_; }
  StageRect bounds() const override { return {0, 0, size_.width, size_.height}; }
  bool inWindow() const override { return window_.has_value(); }
  std::optional<double> backingScale() const override;

  const std::shared_ptr<TovixPlayer>& player() const { return player_; }
  void setPlayer(std::shared_ptr<TovixPlayer> player);
  bool pointer() const { return pointer_; }
  void setPointer(bool pointer);

  // The window's side of the view.
  void viewWillMoveToWindow();
  void viewDidMoveToWindow(std::optional<Window> window);
  // Lays the view out at `size` points; the stage follows when the size or
  // the backing scale changed since the last layout.
  void layout(ui::Size size);
  void backingScaleChanged(double scale);
  // Whether the view takes the mouse at `point`, in its own coordinates.
  bool hitTest(ui::Point point) const;

  // Input, with points in window coordinates. Each returns true when the
  // view consumed the event.
  void mouseEntered();
  void mouseExited();
  bool mouseDown(ui::Point at);
  // `frame` is the view's frame in the window.
  bool mouseUp(ui::Point at, const ui::Rect& frame);
  bool keyDown(const ui::KeyEvent& event);
  bool accessibilityPerformPress();

  // The view as the window draws it: the stage layer and the input handlers.
  ui::View body();
  // Fires when the view should be drawn again.
  platform::Signal<>& needsDisplay() { return needsDisplay_; }

 private:
  void click();
  void clearHover();
  void updatePlayerHost();
  ui::Rect viewBounds() const { return {0, 0, size_.width, size_.height}; }

  std::shared_ptr<TovixPlayer> player_;
  bool pointer_;
  bool hovering_ = false;
  std::optional<ui::Point> downAt_;
  std::optional<Window> window_;
  ui::Size size_;
  bool needsLayout_ = true;
  StageLayer layer_;
  platform::ScopedConnection layerChanged_;
  platform::Signal<> needsDisplay_;
  platform::SequenceChecker sequence_{"TovixPlayerView"};
};

}  // namespace tovix::player

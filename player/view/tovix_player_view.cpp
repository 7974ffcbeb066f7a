#include "player/view/tovix_player_view.h"

#include <cmath>
#include <utility>

#include "player/tovix_player.h"
#include "player/view/stage_layer_view.h"
#include "ui/drag_gesture.h"
#include "ui/geometry_reader.h"
#include "ui/key_codes.h"
#include "ui/views.h"

namespace tovix::player {

std::shared_ptr<TovixPlayerView> TovixPlayerView::create(std::shared_ptr<TovixPlayer> player, bool pointer) {
  auto view = std::make_shared<TovixPlayerView>(Token{}, pointer);
  view->setPlayer(std::move(player));
  return view;
}

TovixPlayerView::TovixPlayerView(Token, bool pointer) : pointer_(pointer) {
  layerChanged_ = layer_.changed().connect([this] { needsDisplay_.emit(); });
}

std::optional<double> TovixPlayerView::backingScale() const {
  if (!window_) return std::nullopt;
  return window_->backingScale;
}

void TovixPlayerView::setPlayer(std::shared_ptr<TovixPlayer> player) {
  sequence_.check();
  if (player == player_) return;
  clearHover();
  if (const auto old = std::exchange(player_, std::move(player))) {
    old->hosts().remove(this);
    old->updateHost();
  }
  if (player_) player_->addHost(shared_from_this());
  needsLayout_ = true;
  needsDisplay_.emit();
}

void TovixPlayerView::setPointer(bool pointer) {
  sequence_.check();
  if (pointer == pointer_) return;
  pointer_ = pointer;
  if (!pointer) {
    downAt_.reset();
    clearHover();
  }
  // The body's handlers follow the switch.
  needsDisplay_.emit();
}

void TovixPlayerView::clearHover() {
  if (!hovering_) return;
  hovering_ = false;
  if (player_) player_->hover(false);
}

void TovixPlayerView::viewWillMoveToWindow() { clearHover(); }

void TovixPlayerView::viewDidMoveToWindow(std::optional<Window> window) {
  sequence_.check();
  window_ = window;
  updatePlayerHost();
}

void TovixPlayerView::layout(ui::Size size) {
  sequence_.check();
  if (size == size_ && !needsLayout_) return;
  size_ = size;
  layer_.setFrame(bounds());
  updatePlayerHost();
}

void TovixPlayerView::backingScaleChanged(double scale) {
  sequence_.check();
  if (window_) window_->backingScale = scale;
  needsLayout_ = true;
  needsDisplay_.emit();
}

void TovixPlayerView::updatePlayerHost() {
  needsLayout_ = false;
  if (player_) player_->updateHost();
}

bool TovixPlayerView::hitTest(ui::Point point) const { return pointer_ && viewBounds().contains(point); }

void TovixPlayerView::mouseEntered() {
  sequence_.check();
  if (!pointer_ || hovering_) return;
  hovering_ = true;
  if (player_) player_->hover(true);
}

void TovixPlayerView::mouseExited() { clearHover(); }

bool TovixPlayerView::mouseDown(ui::Point at) {
  sequence_.check();
  if (!pointer_) return false;
  downAt_ = at;
  return true;
}

bool TovixPlayerView::mouseUp(ui::Point at, const ui::Rect& frame) {
  sequence_.check();
  if (!pointer_) return false;
  const auto down = std::exchange(downAt_, std::nullopt);
  if (!down) return true;
  const ui::Point inView{at.x - frame.x, at.y - frame.y};
  const bool inside = viewBounds().contains(inView);
  if (inside && std::hypot(at.x - down->x, at.y - down->y) <= kClickSlop) click();
  return true;
}

bool TovixPlayerView::keyDown(const ui::KeyEvent& event) {
  sequence_.check();
  if (!pointer_) return false;
  if (event.keyCode != ui::key::returnKey && event.keyCode != ui::key::keypadEnter && event.keyCode != ui::key::space) {
    return false;
  }
  click();
  return true;
}

bool TovixPlayerView::accessibilityPerformPress() {
  sequence_.check();
  if (pointer_) click();
  return pointer_;
}

void TovixPlayerView::click() {
  if (player_) player_->click();
}

ui::View TovixPlayerView::body() {
  sequence_.check();
  return ui::GeometryReader([weak = weak_from_this()](ui::Size size) -> ui::View {
    const auto self = weak.lock();
    if (!self) return ui::Spacer(0);
    self->layout(size);
    ui::View stage = stageLayerView(self->layer_);
    if (!self->pointer_) return stage;
    // Every press ends as a drag, however short, so its release decides by
    // where the press began and ended.
    ui::View input = stage.accessibilityElement().onHover([weak](bool inside) {
      if (const auto view = weak.lock()) inside ? view->mouseEntered() : view->mouseExited();
    });
    input = ui::onDrag(input, {.minimumDistance = 0, .ended = [weak](const ui::DragValue& drag) {
                                 if (const auto view = weak.lock()) {
                                   view->mouseDown(drag.startLocation);
                                   view->mouseUp(drag.location, drag.frame);
                                 }
                               }});
    return ui::onKeyDown(input, [weak](const ui::KeyEvent& event) {
      const auto view = weak.lock();
      return view && view->keyDown(event);
    });
  });
}

}  // namespace tovix::player

#include "ui/pointer_tracker.h"

#include <algorithm>
#include <cmath>

#include "ui/layout_node.h"
#include "ui/view_path.h"

namespace tovix::ui {

namespace {

// The hover modifiers whose views hold `at`, outside views that let clicks pass through.
void collectHovered(const LayoutNode& node, Point at, std::vector<const LayoutNode*>& hovered) {
  if (const auto* h = node.modifier<modifier::AllowsHitTesting>(); h && !h->enabled) return;
  if (node.modifier<modifier::Hover>() && node.frame().contains(at)) hovered.push_back(&node);
  for (const auto& child : node.children()) collectHovered(*child, at, hovered);
}

}  // namespace

void PointerTracker::move(const LayoutTree& tree, std::optional<Point> at) {
  const bool moved = at != at_;
  at_ = at;
  std::vector<const LayoutNode*> now;
  if (at) collectHovered(tree.root(), *at, now);
  std::vector<Handler> next;
  for (const LayoutNode* n : now) next.push_back({pathOf(*n), n->modifier<modifier::Hover>()->action});

  const auto in = [](const std::vector<Handler>& handlers, const ViewPath& path) {
    return std::ranges::any_of(handlers, [&](const Handler& h) { return h.path == path; });
  };
  std::vector<std::function<void(bool)>> left;
  std::vector<std::function<void(bool)>> entered;
  // Inner views are left before the views around them, and entered after.
  // Reverse iterators rather than a range view: clang 14 cannot use libstdc++ 12's views.
  for (auto h = hovered_.rbegin(); h != hovered_.rend(); ++h) {
    if (!in(next, h->path)) left.push_back(h->action);
  }
  for (const Handler& h : next) {
    if (!in(hovered_, h.path)) entered.push_back(h.action);
  }
  hovered_ = std::move(next);

  // Only a move changes a drag: the tree changing under a still pointer does not.
  const std::optional<DragValue> dragged = at && moved ? dragTo(*at) : std::nullopt;
  std::function<void(const DragValue&)> changed;
  if (dragged) changed = press_->drag->changed;
  if (press_ && !press_->dragging) {
    const LayoutNode* target = nodeAt(tree.root(), press_->target);
    setPressInside(at && target && target->frame().contains(*at));
  }
  // Handlers run once the tracker's state is settled, since they may call back in.
  for (const auto& action : left) action(false);
  for (const auto& action : entered) action(true);
  if (changed) changed(*dragged);
}

void PointerTracker::press(const LayoutTree& tree, Point at) {
  at_ = at;
  if (press_) setPressInside(false);
  press_.reset();
  const LayoutNode* target = tree.hitTest(at);
  if (!target || target->disabled()) return;
  Press next{pathOf(*target), {}, true, at};
  for (const LayoutNode* n = target; n && !next.drag; n = n->parent()) {
    if (const auto* drag = n->modifier<DragGesture>()) {
      next.drag = *drag;
      next.dragFrame = n->frame();
    }
  }
  // From the innermost view the target wraps out to the root, so handlers on
  // the target's own view and on every view around it hear of the press.
  for (const LayoutNode* n = &target->content(); n; n = n->parent()) {
    if (const auto* p = n->modifier<modifier::Press>()) next.handlers.push_back(p->action);
  }
  press_ = std::move(next);
  const auto handlers = press_->handlers;
  for (const auto& action : handlers) action(true);
}

bool PointerTracker::release(const LayoutTree& tree, Point at) {
  at_ = at;
  if (!press_) return false;
  const std::optional<DragValue> dragged = dragTo(at);
  Press ended = std::move(*press_);
  press_.reset();
  if (ended.inside) {
    for (const auto& action : ended.handlers) action(false);
  }
  if (ended.dragging) {
    if (ended.drag->ended) ended.drag->ended(*dragged);
    return false;
  }
  const LayoutNode* target = tree.hitTest(at);
  return target && target == nodeAt(tree.root(), ended.target) && target->tap();
}

bool PointerTracker::scroll(const LayoutTree& tree, Point at, Size delta) {
  const LayoutNode* target =
      tree.root().topmostAt(at, [](const LayoutNode& n) { return n.modifier<modifier::ScrollWheel>() != nullptr; });
  if (!target || target->disabled()) return false;
  target->modifier<modifier::ScrollWheel>()->action(delta, *target);
  return true;
}

std::optional<DragValue> PointerTracker::dragTo(Point at) {
  if (!press_ || !press_->drag) return std::nullopt;
  const Point start = press_->start;
  const DragValue value{start, at, {at.x - start.x, at.y - start.y}, press_->dragFrame};
  if (!press_->dragging) {
    if (std::hypot(value.translation.width, value.translation.height) < press_->drag->minimumDistance) {
      return std::nullopt;
    }
    // A drag takes the press over: what was held down lets go, and the release taps nothing.
    press_->dragging = true;
    setPressInside(false);
  }
  return value;
}

void PointerTracker::setPressInside(bool inside) {
  if (press_->inside == inside) return;
  press_->inside = inside;
  const auto handlers = press_->handlers;
  for (const auto& action : handlers) action(inside);
}

}  // namespace tovix::ui

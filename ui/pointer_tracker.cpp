#include "ui/pointer_tracker.h"

#include <algorithm>
#include <ranges>

#include "ui/layout_node.h"

namespace tovix::ui {

namespace {

template <class M>
const M* modifierOf(const LayoutNode& node) {
  const auto* m = std::get_if<Modifier>(&node.node().content);
  return m ? std::get_if<M>(m) : nullptr;
}

std::vector<std::size_t> pathOf(const LayoutNode& node) {
  std::vector<std::size_t> path;
  for (const LayoutNode* n = &node; n->parent(); n = n->parent()) {
    const auto& siblings = n->parent()->children();
    const auto found = std::ranges::find_if(siblings, [n](const auto& s) { return s.get() == n; });
    path.push_back(static_cast<std::size_t>(found - siblings.begin()));
  }
  std::ranges::reverse(path);
  return path;
}

const LayoutNode* nodeAt(const LayoutTree& tree, const std::vector<std::size_t>& path) {
  const LayoutNode* n = &tree.root();
  for (std::size_t index : path) {
    if (index >= n->children().size()) return nullptr;
    n = n->children()[index].get();
  }
  return n;
}

// The hover modifiers whose views hold `at`, outside views that let clicks pass through.
void collectHovered(const LayoutNode& node, Point at, std::vector<const LayoutNode*>& hovered) {
  if (const auto* h = modifierOf<modifier::AllowsHitTesting>(node); h && !h->enabled) return;
  if (modifierOf<modifier::Hover>(node) && node.frame().contains(at)) hovered.push_back(&node);
  for (const auto& child : node.children()) collectHovered(*child, at, hovered);
}

}  // namespace

void PointerTracker::move(const LayoutTree& tree, std::optional<Point> at) {
  at_ = at;
  std::vector<const LayoutNode*> now;
  if (at) collectHovered(tree.root(), *at, now);
  std::vector<Handler> next;
  for (const LayoutNode* n : now) next.push_back({pathOf(*n), modifierOf<modifier::Hover>(*n)->action});

  const auto in = [](const std::vector<Handler>& handlers, const Path& path) {
    return std::ranges::any_of(handlers, [&](const Handler& h) { return h.path == path; });
  };
  std::vector<std::function<void(bool)>> left;
  std::vector<std::function<void(bool)>> entered;
  // Inner views are left before the views around them, and entered after.
  for (const Handler& h : std::ranges::reverse_view(hovered_)) {
    if (!in(next, h.path)) left.push_back(h.action);
  }
  for (const Handler& h : next) {
    if (!in(hovered_, h.path)) entered.push_back(h.action);
  }
  hovered_ = std::move(next);

  if (press_) {
    const LayoutNode* target = nodeAt(tree, press_->target);
    setPressInside(at && target && target->frame().contains(*at));
  }
  // Handlers run once the tracker's state is settled, since they may call back in.
  for (const auto& action : left) action(false);
  for (const auto& action : entered) action(true);
}

void PointerTracker::press(const LayoutTree& tree, Point at) {
  at_ = at;
  if (press_) setPressInside(false);
  press_.reset();
  const LayoutNode* target = tree.hitTest(at);
  if (!target || target->disabled()) return;
  Press next{pathOf(*target), {}, true};
  // From the innermost view the target wraps out to the root, so handlers on
  // the target's own view and on every view around it hear of the press.
  for (const LayoutNode* n = &target->content(); n; n = n->parent()) {
    if (const auto* p = modifierOf<modifier::Press>(*n)) next.handlers.push_back(p->action);
  }
  press_ = std::move(next);
  const auto handlers = press_->handlers;
  for (const auto& action : handlers) action(true);
}

bool PointerTracker::release(const LayoutTree& tree, Point at) {
  at_ = at;
  if (!press_) return false;
  Press ended = std::move(*press_);
  press_.reset();
  if (ended.inside) {
    for (const auto& action : ended.handlers) action(false);
  }
  const LayoutNode* target = tree.hitTest(at);
  return target && target == nodeAt(tree, ended.target) && target->tap();
}

void PointerTracker::setPressInside(bool inside) {
  if (press_->inside == inside) return;
  press_->inside = inside;
  const auto handlers = press_->handlers;
  for (const auto& action : handlers) action(inside);
}

}  // namespace tovix::ui

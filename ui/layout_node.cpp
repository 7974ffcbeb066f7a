#include "ui/layout_node.h"

namespace tovix::ui {

Rect LayoutNode::frameInParent() const {
  if (!parent_) return frame_;
  return {frame_.x - parent_->frame_.x, frame_.y - parent_->frame_.y, frame_.width, frame_.height};
}

const LayoutNode& LayoutNode::content() const {
  const LayoutNode* n = this;
  while (n->role() == Role::modifier || n->role() == Role::environmentReader || n->role() == Role::stateful) {
    n = n->children_.front().get();
  }
  return *n;
}

std::string LayoutNode::text() const {
  if (const auto* t = std::get_if<TextContent>(&node_->content)) return t->text;
  if (role() != Role::button) return {};
  std::string joined;
  forEachInDrawingOrder([&](const LayoutNode& n) {
    if (n.role() != Role::text) return;
    if (!joined.empty()) joined += ' ';
    joined += n.text();
  });
  return joined;
}

double LayoutNode::opacity() const {
  double product = 1;
  for (const LayoutNode* n = this; n; n = n->parent_) {
    if (const auto* o = n->modifier<modifier::Opacity>()) product *= o->value;
  }
  return product;
}

const LayoutNode* LayoutNode::wrapper() const {
  if (!parent_ || parent_->children_.front().get() != this) return nullptr;
  const Role role = parent_->role();
  return role == Role::modifier || role == Role::environmentReader || role == Role::stateful ? parent_ : nullptr;
}

template <class M>
std::optional<std::string> LayoutNode::innermostText() const {
  std::optional<std::string> found;
  forEachOwnModifier<M>([&](const M& m) {
    if (!found) found = m.text;
  });
  return found;
}

std::optional<std::string> LayoutNode::accessibilityLabel() const {
  return innermostText<modifier::AccessibilityLabel>();
}

std::optional<std::string> LayoutNode::accessibilityValue() const {
  return innermostText<modifier::AccessibilityValue>();
}

bool LayoutNode::isAccessibilityElement() const {
  bool found = false;
  forEachOwnModifier<modifier::AccessibilityElement>([&](const modifier::AccessibilityElement&) { found = true; });
  return found;
}

bool LayoutNode::isAccessibilityHidden() const {
  const LayoutNode* outermost = this;
  while (const LayoutNode* w = outermost->wrapper()) outermost = w;
  for (const LayoutNode* n = outermost->parent_; n; n = n->parent_) {
    if (n->modifier<modifier::AccessibilityElement>()) return true;
  }
  return false;
}

bool LayoutNode::isAdjustable() const {
  bool found = false;
  forEachOwnModifier<modifier::AccessibilityAdjustable>(
      [&](const modifier::AccessibilityAdjustable& m) { found = found || static_cast<bool>(m.action); });
  return found;
}

bool LayoutNode::adjust(AdjustmentDirection direction) const {
  std::function<void(AdjustmentDirection)> action;
  forEachOwnModifier<modifier::AccessibilityAdjustable>([&](const modifier::AccessibilityAdjustable& m) {
    if (!action) action = m.action;
  });
  if (!action || disabled()) return false;
  action(direction);
  return true;
}

std::optional<std::string> LayoutNode::help() const { return innermostText<modifier::Help>(); }

std::optional<std::string> LayoutNode::id() const {
  std::optional<std::string> found;
  forEachOwnModifier<modifier::Identity>([&](const modifier::Identity& m) {
    if (!found) found = m.id;
  });
  return found;
}

bool LayoutNode::tap() const {
  for (const LayoutNode* n = this; n; n = n->parent_) {
    std::function<void()> action;
    if (const auto* b = std::get_if<ButtonContent>(&n->node_->content)) action = b->action;
    if (const auto* t = n->modifier<modifier::Tap>()) action = t->action;
    if (!action) continue;
    if (n->disabled()) return false;
    action();
    return true;
  }
  return false;
}

void LayoutNode::hover(bool hovering) const {
  forEachOwnModifier<modifier::Hover>([&](const modifier::Hover& h) { h.action(hovering); });
}

void LayoutNode::forEachInDrawingOrder(const std::function<void(const LayoutNode&)>& visit) const {
  visit(*this);
  const auto* layer = modifier<modifier::Layer>();
  if (layer && layer->behind) {
    children_[1]->forEachInDrawingOrder(visit);
    children_[0]->forEachInDrawingOrder(visit);
    return;
  }
  for (const auto& child : children_) child->forEachInDrawingOrder(visit);
}

const LayoutNode* LayoutNode::find(const Query& query) const {
  const LayoutNode* found = nullptr;
  forEachInDrawingOrder([&](const LayoutNode& n) {
    if (!found && query.matches(n)) found = &n;
  });
  return found;
}

std::vector<const LayoutNode*> LayoutNode::findAll(const Query& query) const {
  std::vector<const LayoutNode*> found;
  forEachInDrawingOrder([&](const LayoutNode& n) {
    if (query.matches(n)) found.push_back(&n);
  });
  return found;
}

bool LayoutNode::takesHits() const {
  for (const LayoutNode* n = this; n; n = n->parent_) {
    if (const auto* h = n->modifier<modifier::AllowsHitTesting>(); h && !h->enabled) return false;
  }
  return true;
}

const LayoutNode* LayoutNode::hitTest(Point point) const {
  return topmostAt(point, [](const LayoutNode& n) {
    return n.role() == Role::button || n.modifier<modifier::Tap>() || n.modifier<DragGesture>();
  });
}

const LayoutNode* LayoutNode::topmostAt(Point point, const std::function<bool(const LayoutNode&)>& matches) const {
  const LayoutNode* topmost = nullptr;
  forEachInDrawingOrder([&](const LayoutNode& n) {
    if (n.frame_.contains(point) && matches(n) && n.takesHits()) topmost = &n;
  });
  return topmost;
}

Rect LayoutNode::resolve(const Anchor& anchor) const {
  const Rect& b = anchor.windowBounds;
  return {b.x - frame_.x, b.y - frame_.y, b.width, b.height};
}

void LayoutNode::forEachContribution(const void* key, const std::function<void(const std::any&)>& visit) const {
  if (const auto* barrier = modifier<modifier::PreferenceBarrier>(); barrier && barrier->key == key) return;
  if (const auto* c = modifier<PreferenceContribution>(); c && c->key == key) visit(c->value(Anchor{frame_}));
  const auto* layer = modifier<modifier::Layer>();
  if (layer && layer->behind) {
    children_[1]->forEachContribution(key, visit);
    children_[0]->forEachContribution(key, visit);
    return;
  }
  for (const auto& child : children_) child->forEachContribution(key, visit);
}

}  // namespace tovix::ui

#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/environment.h"
#include "ui/node.h"
#include "ui/query.h"

namespace tovix::ui {

// One view of a laid-out tree: the node it came from, the environment it sees
// and its frame. Modifiers are nodes too; the properties they give the view
// they wrap (label, help, identity, handlers) are read through that view.
class LayoutNode {
 public:
  LayoutNode(const Node& node, Environment environment, const LayoutNode* parent, std::optional<Axis> stackAxis)
      : node_(&node),
        environment_(std::move(environment)),
        parent_(parent),
        indexInParent_(parent ? parent->children_.size() : 0),
        stackAxis_(stackAxis) {}
  LayoutNode(const LayoutNode&) = delete;
  LayoutNode& operator=(const LayoutNode&) = delete;

  const Node& node() const { return *node_; }
  Role role() const { return node_->role; }
  const LayoutNode* parent() const { return parent_; }
  // The modifier, environment reader or stateful view directly around this
  // view, if any: what it says of the view it wraps it says of this one.
  const LayoutNode* wrapper() const;
  // Children are built in order, each added before the next is begun.
  std::size_t indexInParent() const { return indexInParent_; }
  const std::vector<std::unique_ptr<LayoutNode>>& children() const { return children_; }
  const Environment& environment() const { return environment_; }
  // The view under this one's modifiers, environment readers and stateful
  // views (this view when it is none of them).
  const LayoutNode& content() const;

  // Frames in window coordinates and relative to the parent's frame.
  Rect frame() const { return frame_; }
  Rect frameInParent() const;

  // A text's own string; a button's label texts joined by spaces.
  std::string text() const;
  // The lines a text shows after wrapping and truncation.
  const std::vector<TextLineLayout>& lines() const { return lines_; }

  bool disabled() const { return environment_.disabled; }
  std::optional<Color> foregroundColor() const { return environment_.foregroundColor; }
  const Font& font() const { return environment_.font; }
  // The product of every opacity applied to this view and its containers.
  double opacity() const;

  std::optional<std::string> accessibilityLabel() const;
  std::optional<std::string> accessibilityValue() const;
  // Whether the view, or a modifier wrapped around it, makes it one accessibility element.
  bool isAccessibilityElement() const;
  // Whether the view lies inside another view's accessibility element, which
  // presents it in its place.
  bool isAccessibilityHidden() const;
  bool isAdjustable() const;
  // Runs what assistive technologies run to step this view's value: its
  // innermost adjustable action. False when it has none or it is disabled.
  bool adjust(AdjustmentDirection direction) const;
  std::optional<std::string> help() const;
  std::optional<std::string> id() const;

  // Runs what a click on this view runs: the nearest button or tap gesture at or
  // above it. False when there is none or it is disabled.
  bool tap() const;
  // Tells this view's hover handlers that the pointer entered or left.
  void hover(bool hovering) const;

  const LayoutNode* find(const Query& query) const;
  std::vector<const LayoutNode*> findAll(const Query& query) const;
  // The topmost button, tap or drag gesture whose frame holds the point.
  const LayoutNode* hitTest(Point point) const;
  // The topmost view that `matches` and whose frame holds the point (the last
  // in drawing order, so the innermost of nested ones), outside views that let
  // clicks pass through.
  const LayoutNode* topmostAt(Point point, const std::function<bool(const LayoutNode&)>& matches) const;

  // The modifier this node is, when it is one of type M.
  template <class M>
  const M* modifier() const {
    const auto* m = std::get_if<Modifier>(&node_->content);
    return m ? std::get_if<M>(m) : nullptr;
  }

  // Visits this subtree in drawing order (back to front).
  void forEachInDrawingOrder(const std::function<void(const LayoutNode&)>& visit) const;

  template <class T>
  T preference(const PreferenceKey<T>& key) const {
    T value = key.defaultValue;
    forEachContribution(&key, [&](const std::any& next) { value = key.reduce(value, std::any_cast<T>(next)); });
    return value;
  }

  // An anchor from this subtree in this view's own coordinates.
  Rect resolve(const Anchor& anchor) const;

 private:
  friend class LayoutEngine;

  // Calls visit for this view and for each modifier wrapped around it, inside out.
  template <class M, class F>
  void forEachOwnModifier(F visit) const {
    for (const LayoutNode* n = this; n; n = n->wrapper()) {
      if (const M* m = n->modifier<M>()) visit(*m);
    }
  }
  // False inside a view that lets clicks pass through.
  bool takesHits() const;
  template <class M>
  std::optional<std::string> innermostText() const;
  void forEachContribution(const void* key, const std::function<void(const std::any&)>& visit) const;

  const Node* node_;
  Environment environment_;
  const LayoutNode* parent_;
  std::size_t indexInParent_;
  std::optional<Axis> stackAxis_;  // the axis of the stack this view sits in directly
  std::vector<std::unique_ptr<LayoutNode>> children_;
  std::optional<View> built_;  // the view an environment reader or stateful view built, which its child points into
  Rect frame_;
  std::vector<TextLineLayout> lines_;
  std::vector<std::pair<ProposedSize, Size>> measured_;
};

}  // namespace tovix::ui

#pragma once

#include <memory>
#include <optional>

#include "ui/custom_layout.h"
#include "ui/layout_node.h"
#include "ui/stack_layout.h"
#include "ui/text_measurer.h"
#include "ui/view_states.h"

namespace tovix::ui {

// Turns views into laid-out nodes: resolves the environment, then sizes views
// by proposal and answer and places them. Answers are cached per node and
// proposal, so a stack's probing of its children's flexibility stays cheap.
class LayoutEngine {
 public:
  // Stateful views keep their state in `states` when given; otherwise they start from their initial values.
  explicit LayoutEngine(const TextMeasurer& measurer, ViewStates* states = nullptr)
      : measurer_(measurer), states_(states) {}

  std::unique_ptr<LayoutNode> build(const View& view, const Environment& environment, const LayoutNode* parent,
                                    std::optional<Axis> stackAxis) const;
  Size measure(LayoutNode& node, ProposedSize proposal) const;
  void place(LayoutNode& node, ProposedSize proposal, Point origin) const;

 private:
  struct ContentPlacement {
    ProposedSize proposal;
    Point offset;
  };

  Size measureUncached(LayoutNode& node, ProposedSize proposal) const;
  Size measureModifier(LayoutNode& node, const Modifier& modifier, ProposedSize proposal) const;
  ContentPlacement placeContent(LayoutNode& node, const Modifier& modifier, ProposedSize proposal, Size size) const;
  void placeModifier(LayoutNode& node, const Modifier& modifier, ProposedSize proposal) const;
  StackPlan plan(LayoutNode& stack, ProposedSize proposal) const;
  TextLayout layOutText(const LayoutNode& node, ProposedSize proposal) const;
  LayoutSubviews subviews(LayoutNode& container) const;

  const TextMeasurer& measurer_;
  ViewStates* states_;
};

}  // namespace tovix::ui

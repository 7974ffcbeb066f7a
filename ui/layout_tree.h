#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/environment.h"
#include "ui/layout_node.h"
#include "ui/text_measurer.h"
#include "ui/view.h"
#include "ui/view_states.h"

namespace tovix::ui {

// A view laid out in a window: the input of drawing and of pointer handling,
// and what tests query.
class LayoutTree {
 public:
  LayoutTree(View view, std::unique_ptr<LayoutNode> root) : view_(std::move(view)), root_(std::move(root)) {}

  const LayoutNode& root() const { return *root_; }
  const LayoutNode* find(const Query& query) const { return root_->find(query); }
  std::vector<const LayoutNode*> findAll(const Query& query) const { return root_->findAll(query); }
  const LayoutNode* hitTest(Point point) const { return root_->hitTest(point); }
  // Clicks at a point in window coordinates; false when nothing there runs.
  bool tap(Point point) const;
  // The help of the innermost view with help at a point, outside views that let clicks pass through.
  std::optional<std::string> helpAt(Point point) const;

 private:
  View view_;  // keeps the nodes the laid-out tree points into alive
  std::unique_ptr<LayoutNode> root_;
};

// Lays a view out in a window of the given size, centred as a window's content
// is. Its stateful views keep their state in `states` when given.
LayoutTree layout(const View& view, Size window, const TextMeasurer& measurer, const Environment& environment = {},
                  ViewStates* states = nullptr);

}  // namespace tovix::ui

#include "ui/appearance_tracker.h"

#include <functional>
#include <vector>

#include "ui/layout_node.h"
#include "ui/modifier.h"

namespace tovix::ui {

namespace {

void collect(const LayoutNode& node, std::vector<const LayoutNode*>& found) {
  if (node.modifier<modifier::Appear>()) found.push_back(&node);
  for (const auto& child : node.children()) collect(*child, found);
}

}  // namespace

void AppearanceTracker::update(const LayoutTree& tree) {
  std::vector<const LayoutNode*> found;
  collect(tree.root(), found);
  std::set<ViewPath> shown;
  std::vector<std::function<void()>> appeared;
  for (const LayoutNode* node : found) {
    ViewPath path = pathOf(*node);
    if (!shown_.contains(path)) appeared.push_back(node->modifier<modifier::Appear>()->action);
    shown.insert(std::move(path));
  }
  shown_ = std::move(shown);
  // Actions may change state and so ask for the next tree; this one is done with.
  for (const auto& action : appeared) action();
}

}  // namespace tovix::ui

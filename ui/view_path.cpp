#include "ui/view_path.h"

#include <algorithm>

#include "ui/layout_node.h"
#include "ui/node.h"

namespace tovix::ui {

std::optional<std::string> identityOf(const Node& node) {
  for (const Node* n = &node; n->role == Role::modifier; n = &n->children.front().node()) {
    const auto& m = std::get<Modifier>(n->content);
    if (const auto* identity = std::get_if<modifier::Identity>(&m)) return identity->id;
  }
  return std::nullopt;
}

ViewPath pathOf(const LayoutNode& node) {
  ViewPath path;
  for (const LayoutNode* n = &node; n->parent(); n = n->parent()) {
    if (auto identity = identityOf(n->node())) {
      path.emplace_back(std::move(*identity));
    } else {
      path.emplace_back(n->indexInParent());
    }
  }
  std::ranges::reverse(path);
  return path;
}

const LayoutNode* nodeAt(const LayoutNode& root, const ViewPath& path) {
  const LayoutNode* n = &root;
  for (const auto& step : path) {
    const auto& children = n->children();
    if (const auto* index = std::get_if<std::size_t>(&step)) {
      if (*index >= children.size()) return nullptr;
      n = children[*index].get();
      continue;
    }
    const auto found = std::ranges::find_if(
        children, [&](const auto& child) { return identityOf(child->node()) == std::get<std::string>(step); });
    if (found == children.end()) return nullptr;
    n = found->get();
  }
  return n;
}

std::string pathKey(const ViewPath& path) {
  std::string key;
  for (const auto& step : path) {
    if (const auto* index = std::get_if<std::size_t>(&step)) {
      key += '/' + std::to_string(*index);
    } else {
      // Identities are quoted with their length, so no identity reads as other steps.
      const auto& id = std::get<std::string>(step);
      key += "/#" + std::to_string(id.size()) + ':' + id;
    }
  }
  return key;
}

}  // namespace tovix::ui

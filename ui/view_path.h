#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovix::ui {

class LayoutNode;
struct Node;

// From a view to one of its children: the child's identity (see View::id), or
// its index among its siblings when it has none.
using ViewPathStep = std::variant<std::size_t, std::string>;

// Where a view sits in a window's tree, from the root. Views drawn again in a
// new tree keep their path, also where identified views were inserted or
// reordered before them, so a path finds what the window knew of a view.
using ViewPath = std::vector<ViewPathStep>;

// The identity given to a view, read through the modifiers wrapped around it.
std::optional<std::string> identityOf(const Node& node);

// Also valid while the tree is being built, for the views built so far.
ViewPath pathOf(const LayoutNode& node);
const LayoutNode* nodeAt(const LayoutNode& root, const ViewPath& path);
// The path written out, one step after another, for keeping it as a string.
std::string pathKey(const ViewPath& path);

}  // namespace tovix::ui

#pragma once

#include <functional>
#include <string>

#include "ui/node.h"

namespace tovix::ui {

class LayoutNode;

// A test on laid-out views, for finding them in a tree.
struct Query {
  std::function<bool(const LayoutNode&)> matches;
};

namespace query {

Query text(std::string text);
// A button whose accessibility label or label text is `label`.
Query button(std::string label);
Query accessibilityLabel(std::string label);
Query accessibilityValue(std::string value);
Query role(Role role);
Query id(std::string identity);

}  // namespace query

}  // namespace tovix::ui

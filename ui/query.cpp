#include "ui/query.h"

#include "ui/layout_node.h"

namespace tovix::ui::query {

Query text(std::string text) {
  return {[text](const LayoutNode& n) { return n.role() == Role::text && n.text() == text; }};
}

Query button(std::string label) {
  return {[label](const LayoutNode& n) {
    return n.role() == Role::button && (n.accessibilityLabel() == label || n.text() == label);
  }};
}

Query accessibilityLabel(std::string label) {
  return {[label](const LayoutNode& n) { return n.role() != Role::modifier && n.accessibilityLabel() == label; }};
}

Query accessibilityValue(std::string value) {
  return {[value](const LayoutNode& n) { return n.role() != Role::modifier && n.accessibilityValue() == value; }};
}

Query role(Role role) {
  return {[role](const LayoutNode& n) { return n.role() == role; }};
}

Query id(std::string identity) {
  return {[identity](const LayoutNode& n) { return n.role() != Role::modifier && n.id() == identity; }};
}

}  // namespace tovix::ui::query

#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/uuid.h"
#include "ui/layout_tree.h"
#include "ui/node.h"

namespace tovix::dashboard::testing {

// One shape as it is drawn: its geometry, fill colour and window frame.
struct DrawnShape {
  ui::Shape shape;
  ui::Color color;
  ui::Rect frame;
};

// The shapes under `root`, back to front.
inline std::vector<DrawnShape> drawnShapes(const ui::LayoutNode& root) {
  std::vector<DrawnShape> shapes;
  for (const ui::LayoutNode* n : root.findAll(ui::query::role(ui::Role::shape))) {
    shapes.push_back(
        {std::get<ui::Shape>(n->node().content), n->foregroundColor().value_or(ui::Color::black()), n->frame()});
  }
  return shapes;
}

template <class M>
const M* modifierOf(const ui::LayoutNode& n) {
  const auto* m = std::get_if<ui::Modifier>(&n.node().content);
  return m ? std::get_if<M>(m) : nullptr;
}

// The ids of the modals a modal layer in `tree` draws, bottom to top: the
// identities that are UUIDs.
inline std::vector<std::string> layerIds(const ui::LayoutTree& tree) {
  std::vector<std::string> ids;
  for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
    const auto* identity = modifierOf<ui::modifier::Identity>(*n);
    if (identity && platform::Uuid::parse(identity->id)) ids.push_back(identity->id);
  }
  return ids;
}

// The product of the scale effects on `node` and its containers.
inline double scaleOf(const ui::LayoutNode& node) {
  double scale = 1;
  for (const ui::LayoutNode* n = &node; n; n = n->parent()) {
    if (const auto* s = modifierOf<ui::modifier::Scale>(*n)) scale *= s->x;
  }
  return scale;
}

inline ui::Rect outset(ui::Rect r, double horizontal, double vertical) {
  return {r.x - horizontal, r.y - vertical, r.width + 2 * horizontal, r.height + 2 * vertical};
}

}  // namespace tovix::dashboard::testing

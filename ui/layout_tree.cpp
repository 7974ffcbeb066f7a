#include "ui/layout_tree.h"

#include "ui/layout_engine.h"

namespace tovix::ui {

bool LayoutTree::tap(Point point) const {
  const LayoutNode* target = hitTest(point);
  return target && target->tap();
}

std::optional<std::string> LayoutTree::helpAt(Point point) const {
  const LayoutNode* helped =
      root_->topmostAt(point, [](const LayoutNode& n) { return n.modifier<modifier::Help>() != nullptr; });
  if (!helped) return std::nullopt;
  return helped->modifier<modifier::Help>()->text;
}

LayoutTree layout(const View& view, Size window, const TextMeasurer& measurer, const Environment& environment,
                  ViewStates* states) {
  LayoutEngine engine(measurer, states);
  if (states) states->beginPass();
  std::unique_ptr<LayoutNode> root = engine.build(view, environment, nullptr, std::nullopt);
  ProposedSize proposal{window.width, window.height};
  engine.place(*root, proposal, alignedOrigin({}, window, engine.measure(*root, proposal)));
  if (states) states->endPass();
  return LayoutTree(view, std::move(root));
}

}  // namespace tovix::ui

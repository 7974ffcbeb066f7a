#include "ui/layout_tree.h"

#include "ui/layout_engine.h"

namespace tovix::ui {

bool LayoutTree::tap(Point point) const {
  const LayoutNode* target = hitTest(point);
  return target && target->tap();
}

LayoutTree layout(const View& view, Size window, const TextMeasurer& measurer, const Environment& environment) {
  LayoutEngine engine(measurer);
  std::unique_ptr<LayoutNode> root = engine.build(view, environment, nullptr, std::nullopt);
  ProposedSize proposal{window.width, window.height};
  engine.place(*root, proposal, alignedOrigin({}, window, engine.measure(*root, proposal)));
  return LayoutTree(view, std::move(root));
}

}  // namespace tovix::ui

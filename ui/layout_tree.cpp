#include "ui/layout_tree.h"

#include "ui/layout_engine.h"

namespace tovix::ui {

bool LayoutTree::tap(Point point) const {
  const LayoutNode* target = hitTest(point);
  return target && target->tap();
}

namespace {

std::optional<std::string> helpAt(const LayoutNode& node, Point point) {
  const auto* m = std::get_if<Modifier>(&node.node().content);
  if (const auto* h = m ? std::get_if<modifier::AllowsHitTesting>(m) : nullptr; h && !h->enabled) return std::nullopt;
  for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
    if (auto inner = helpAt(**child, point)) return inner;
  }
  if (m && std::holds_alternative<modifier::Help>(*m) && node.frame().contains(point)) {
    return std::get<modifier::Help>(*m).text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LayoutTree::helpAt(Point point) const { return ui::helpAt(*root_, point); }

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

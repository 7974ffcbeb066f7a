#include "ui/custom_layout.h"

#include "ui/layout_node.h"
#include "ui/node.h"

namespace tovix::ui {

View CustomLayout(std::shared_ptr<const Layout> layout, std::vector<View> children) {
  return View(std::make_shared<const Node>(Node{Role::layout, LayoutContent{std::move(layout)}, std::move(children)}));
}

const Layout* customLayout(const LayoutNode& node) {
  const auto* content = std::get_if<LayoutContent>(&node.node().content);
  return content ? content->layout.get() : nullptr;
}

}  // namespace tovix::ui

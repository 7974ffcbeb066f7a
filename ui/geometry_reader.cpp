#include "ui/geometry_reader.h"

#include "ui/layout_node.h"
#include "ui/node.h"
#include "ui/views.h"

namespace tovix::ui {

View GeometryReader(std::function<View(Size)> body) {
  modifier::LateLayer layer{[body](const LayoutNode& room) { return body(room.frame().size()); },
                            Alignment::topLeading()};
  return View(std::make_shared<const Node>(Node{Role::modifier, std::move(layer), {Spacer(0)}}));
}

}  // namespace tovix::ui

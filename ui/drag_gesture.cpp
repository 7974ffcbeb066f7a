#include "ui/drag_gesture.h"

#include "ui/node.h"

namespace tovix::ui {

View onDrag(const View& view, DragGesture gesture) {
  return View(std::make_shared<const Node>(Node{Role::modifier, std::move(gesture), {view}}));
}

}  // namespace tovix::ui

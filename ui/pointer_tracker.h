#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "ui/geometry.h"
#include "ui/layout_tree.h"

namespace tovix::ui {

// Follows one pointer over a window's laid-out tree. It tells hover handlers
// when the pointer enters or leaves their views, press handlers when a press
// on a button or tap gesture begins and ends, and runs the tap when the press
// is released over the view it began on. Each call takes the window's
// current tree: views are matched across trees by their place in the tree,
// so a view that is drawn again in the same place stays hovered or pressed.
class PointerTracker {
 public:
  // The pointer moved to `at`, in window coordinates; nullopt when it left the window.
  void move(const LayoutTree& tree, std::optional<Point> at);
  // The tree changed under a pointer that stayed where it was.
  void update(const LayoutTree& tree) { move(tree, at_); }
  void press(const LayoutTree& tree, Point at);
  // Ends the press; true when it ran a tap.
  bool release(const LayoutTree& tree, Point at);

 private:
  using Path = std::vector<std::size_t>;  // child indices from the root
  struct Handler {
    Path path;
    std::function<void(bool)> action;
  };
  struct Press {
    Path target;
    std::vector<std::function<void(bool)>> handlers;
    bool inside = true;
  };

  void setPressInside(bool inside);

  std::optional<Point> at_;
  std::vector<Handler> hovered_;
  std::optional<Press> press_;
};

}  // namespace tovix::ui

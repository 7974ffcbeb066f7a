#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ui/drag_gesture.h"
#include "ui/geometry.h"
#include "ui/layout_tree.h"
#include "ui/view_path.h"

namespace tovix::ui {

// Follows one pointer over a window's laid-out tree. It tells hover handlers
// when the pointer enters or leaves their views, press handlers when a press
// on a button, tap or drag gesture begins and ends, and runs the tap when the press
// is released over the view it began on, unless it moved far enough to begin
// a drag gesture there (see drag_gesture.h). Each call takes the window's
// current tree: views are matched across trees by their identities (View::id)
// and, where they have none, by their place among their siblings, so a view
// that is drawn again stays hovered or pressed, even where views were inserted
// or reordered before it.
class PointerTracker {
 public:
  // The pointer moved to `at`, in window coordinates; nullopt when it left the window.
  void move(const LayoutTree& tree, std::optional<Point> at);
  // The tree changed under a pointer that stayed where it was.
  void update(const LayoutTree& tree) { move(tree, at_); }
  void press(const LayoutTree& tree, Point at);
  // Ends the press, and any drag it began; true when it ran a tap.
  bool release(const LayoutTree& tree, Point at);
  // A wheel or touchpad scrolled by `delta` points at `at`: tells the
  // innermost scroll handler there; false when there is none.
  bool scroll(const LayoutTree& tree, Point at, Size delta);

 private:
  struct Handler {
    ViewPath path;
    std::function<void(bool)> action;
  };
  struct Press {
    ViewPath target;
    std::vector<std::function<void(bool)>> handlers;
    bool inside = true;
    Point start;
    std::optional<DragGesture> drag;  // the nearest drag gesture at or around the target
    Rect dragFrame;                   // the frame of the view that carries it
    bool dragging = false;
  };

  void setPressInside(bool inside);
  // Moves the press's drag to `at`, beginning it once it went far enough; its value once it began.
  std::optional<DragValue> dragTo(Point at);

  std::optional<Point> at_;
  std::vector<Handler> hovered_;
  std::optional<Press> press_;
};

}  // namespace tovix::ui

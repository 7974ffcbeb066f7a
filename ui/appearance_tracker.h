#pragma once

#include <set>

#include "ui/layout_tree.h"
#include "ui/view_path.h"

namespace tovix::ui {

// Runs the appear actions (View::onAppear) of the views a window shows that
// its previous tree did not, matched by their paths (see view_path.h).
class AppearanceTracker {
 public:
  void update(const LayoutTree& tree);

 private:
  std::set<ViewPath> shown_;
};

}  // namespace tovix::ui

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/geometry.h"
#include "ui/view.h"

namespace tovix::ui {

// A child of a custom layout, as the layout sees it: it can be asked for its
// size and placed.
struct LayoutSubview {
  std::function<Size(ProposedSize)> sizeThatFits;
  // Places the child's top-leading corner at `origin` (window coordinates),
  // proposing `proposal` to it.
  std::function<void(Point origin, ProposedSize proposal)> place;
};

using LayoutSubviews = std::vector<LayoutSubview>;

// A container that sizes and places its children by its own rules. Children a
// layout does not place keep an empty frame at the origin.
class Layout {
 public:
  virtual ~Layout() = default;
  virtual Size sizeThatFits(ProposedSize proposal, const LayoutSubviews& subviews) const = 0;
  // `bounds` is the container's frame in window coordinates.
  virtual void placeSubviews(Rect bounds, ProposedSize proposal, const LayoutSubviews& subviews) const = 0;
};

View CustomLayout(std::shared_ptr<const Layout> layout, std::vector<View> children);

class LayoutNode;

// The layout of a laid-out view made by CustomLayout; null for any other view.
const Layout* customLayout(const LayoutNode& node);

}  // namespace tovix::ui

#include "ui/custom_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/geometry_reader.h"
#include "ui/scroll_view.h"
#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// Places its children diagonally, each at its ideal size, and reports the sum.
struct Diagonal final : Layout {
  Size sizeThatFits(ProposedSize, const LayoutSubviews& subviews) const override {
    Size total;
    for (const auto& s : subviews) {
      Size one = s.sizeThatFits({});
      total = {total.width + one.width, total.height + one.height};
    }
    return total;
  }
  void placeSubviews(Rect bounds, ProposedSize, const LayoutSubviews& subviews) const override {
    Point at = bounds.origin();
    for (const auto& s : subviews) {
      Size one = s.sizeThatFits({});
      s.place(at, {one.width, one.height});
      at = {at.x + one.width, at.y + one.height};
    }
  }
};

TEST_F(TenPointLayout, CustomLayoutSizesAndPlacesItsChildren) {
  LayoutTree tree =
      lay(CustomLayout(std::make_shared<Diagonal>(), {Text("ab").id("a"), Text("cdef").id("b")}).id("d"), {100, 100});
  const Rect d = tree.find(query::id("d"))->frame();
  EXPECT_EQ(d.size(), (Size{30, 24}));
  EXPECT_EQ(tree.find(query::id("a"))->frame(), (Rect{d.x, d.y, 10, 12}));
  EXPECT_EQ(tree.find(query::id("b"))->frame(), (Rect{d.x + 10, d.y + 12, 20, 12}));
  EXPECT_NE(customLayout(*tree.find(query::id("d"))), nullptr);
}

TEST_F(TenPointLayout, ScrollViewTakesTheRoomAndOffersAnOpenHeight) {
  View tall = VStack({.spacing = 0}, {Text("top").id("top"), Rectangle().frame({.height = 500}).id("body")});
  LayoutTree tree = lay(ScrollView(tall).id("scroll"), {200, 100});
  EXPECT_EQ(tree.find(query::id("scroll"))->frame(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(tree.find(query::id("top"))->frame().y, 0);
  EXPECT_EQ(tree.find(query::id("body"))->frame(), (Rect{0, 12, 200, 500}));
}

TEST_F(TenPointLayout, GeometryReaderBuildsFromTheSizeItGets) {
  View reader = GeometryReader([](Size size) {
    return Text(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
  });
  LayoutTree tree = lay(reader.id("reader"), {80, 60});
  EXPECT_EQ(tree.find(query::id("reader"))->frame().size(), (Size{80, 60}));
  const LayoutNode* shown = tree.find(query::text("80x60"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->frame().origin(), (Point{0, 0}));
}

}  // namespace
}  // namespace tovix::ui

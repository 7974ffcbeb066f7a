#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layout_node.h"
#include "ui/query.h"
#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// A value of 0 to 3 shown between minus and plus buttons, presented to
// assistive technologies as one adjustable element the caller labels.
class AccessibilityTest : public TenPointLayout {
 protected:
  View control(bool disabled = false) {
    View row = HStack({Button("-", [this] { --value; }), Text(std::to_string(value)), Button("+", [this] { ++value; })})
                   .padding(2);
    return EnvironmentReader([row](const Environment&) { return row; })
        .accessibilityElement()
        .accessibilityValue(std::to_string(value) + " of 3")
        .accessibilityAdjustableAction([this](AdjustmentDirection d) {
          directions.push_back(d);
          value = d == AdjustmentDirection::increment ? std::min(value + 1, 3) : std::max(value - 1, 0);
        })
        .disabled(disabled)
        .accessibilityLabel("Count");
  }
  LayoutTree lay(const View& view) { return TenPointLayout::lay(VStack({Text("Title"), view}), {100, 100}); }

  int value = 2;
  std::vector<AdjustmentDirection> directions;
};

TEST_F(AccessibilityTest, TheValueReadsThroughTheModifiersAroundAView) {
  const LayoutTree tree = lay(Text("25").padding(2).accessibilityValue("25 min").frame(FixedFrame{.width = 40}));
  const LayoutNode* text = tree.find(query::text("25"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->accessibilityValue(), "25 min");
  EXPECT_EQ(tree.find(query::accessibilityValue("25 min")), text);
  EXPECT_FALSE(tree.find(query::text("Title"))->accessibilityValue().has_value());

  const LayoutTree nested = lay(Text("x").accessibilityValue("inner").accessibilityValue("outer"));
  EXPECT_EQ(nested.find(query::text("x"))->accessibilityValue(), "inner") << "the innermost value counts";
}

TEST_F(AccessibilityTest, AssistiveTechnologiesFindTheElementByItsLabelAndValueAndAdjustIt) {
  const LayoutTree tree = lay(control());
  const LayoutNode* element = tree.find(query::accessibilityLabel("Count"));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element, tree.find(query::accessibilityValue("2 of 3")));
  EXPECT_TRUE(element->isAccessibilityElement());
  EXPECT_FALSE(element->isAccessibilityHidden());
  EXPECT_TRUE(element->isAdjustable());

  EXPECT_TRUE(element->adjust(AdjustmentDirection::increment));
  EXPECT_EQ(value, 3);
  EXPECT_NE(lay(control()).find(query::accessibilityValue("3 of 3")), nullptr);
  EXPECT_TRUE(lay(control()).find(query::accessibilityLabel("Count"))->adjust(AdjustmentDirection::decrement));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(directions,
            (std::vector<AdjustmentDirection>{AdjustmentDirection::increment, AdjustmentDirection::decrement}));
}

TEST_F(AccessibilityTest, TheViewsInsideAnElementAreHiddenAndViewsOutsideAreNot) {
  const LayoutTree tree = lay(control());
  for (const LayoutNode* button : tree.findAll(query::role(Role::button))) EXPECT_TRUE(button->isAccessibilityHidden());
  EXPECT_TRUE(tree.find(query::text("2"))->isAccessibilityHidden());
  EXPECT_FALSE(tree.find(query::text("2"))->isAccessibilityElement());
  EXPECT_FALSE(tree.find(query::text("Title"))->isAccessibilityHidden());
  EXPECT_FALSE(tree.find(query::text("Title"))->isAccessibilityElement());
}

TEST_F(AccessibilityTest, ViewsWithoutAnActionOrDisabledOnesDoNotAdjust) {
  const LayoutTree plain = lay(Text("x").accessibilityValue("1"));
  EXPECT_FALSE(plain.find(query::text("x"))->isAdjustable());
  EXPECT_FALSE(plain.find(query::text("x"))->adjust(AdjustmentDirection::increment));

  const LayoutTree disabled = lay(control(true));
  EXPECT_FALSE(disabled.find(query::accessibilityLabel("Count"))->adjust(AdjustmentDirection::increment));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(directions.empty());
}

}  // namespace
}  // namespace tovix::ui

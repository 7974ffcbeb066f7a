#include "ui/pointer_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/effects.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// Two 100 x 20 rows filling a 100 x 40 window: the top row spans y 0-20, the bottom one y 20-40.
const Size window{100, 40};
const Point top{50, 10};
const Point bottom{50, 30};

class UiPointerTracker : public ::testing::Test {
 protected:
  LayoutTree lay(const View& view) { return layout(view, window, measurer_, {}); }

  // A handler that logs "<name>:<true|false>".
  std::function<void(bool)> log(std::string name) {
    return [this, name](bool on) { events_.push_back(name + (on ? ":on" : ":off")); };
  }
  std::vector<std::string> take() { return std::exchange(events_, {}); }

  static View row(View content) { return content.frame({.width = 100, .height = 20}); }
  static View rows(View upper, View lower) { return VStack({.spacing = 0}, {std::move(upper), std::move(lower)}); }

  PointerTracker tracker_;
  std::vector<std::string> events_;

 private:
  testing::FixedTextMeasurer measurer_;
};

using Events = std::vector<std::string>;

TEST_F(UiPointerTracker, HoverHandlersHearWhenThePointerEntersAndLeavesTheirViews) {
  LayoutTree tree = lay(rows(row(Rectangle()).onHover(log("top")), row(Rectangle()).onHover(log("bottom")))
                            .onHover(log("both")));

  tracker_.move(tree, top);
  EXPECT_EQ(take(), (Events{"both:on", "top:on"}));
  tracker_.move(tree, Point{60, 12});
  EXPECT_EQ(take(), Events{}) << "moving within the same views changes nothing";
  tracker_.move(tree, bottom);
  EXPECT_EQ(take(), (Events{"top:off", "bottom:on"}));
  tracker_.move(tree, std::nullopt);
  EXPECT_EQ(take(), (Events{"bottom:off", "both:off"}));
}

TEST_F(UiPointerTracker, HoverFollowsViewsAcrossTreesWithoutRepeatingItself) {
  bool swapped = false;
  const auto body = [&] {
    View hovered = row(Rectangle()).onHover(log("target"));
    View other = row(Rectangle());
    return swapped ? rows(other, hovered) : rows(hovered, other);
  };
  LayoutTree first = lay(body());
  tracker_.move(first, top);
  EXPECT_EQ(take(), Events{"target:on"});

  LayoutTree again = lay(body());
  tracker_.update(again);
  EXPECT_EQ(take(), Events{}) << "drawn again in the same place, the view stays hovered";

  swapped = true;
  LayoutTree moved = lay(body());
  tracker_.update(moved);
  EXPECT_EQ(take(), Events{"target:off"}) << "the view slid out from under a pointer that stayed";
}

TEST_F(UiPointerTracker, ViewsThatLetClicksPassThroughAreNotHovered) {
  LayoutTree tree = lay(rows(allowsHitTesting(row(Rectangle()).onHover(log("ghost")), false), row(Rectangle())));
  tracker_.move(tree, top);
  EXPECT_EQ(take(), Events{});
}

TEST_F(UiPointerTracker, APressIsHeldUntilReleasedAndTapsOnlyWhenReleasedOnItsView) {
  int taps = 0;
  LayoutTree tree = lay(rows(row(Button("Go", [&] { ++taps; })).onPress(log("button")), row(Rectangle())));

  tracker_.press(tree, top);
  EXPECT_EQ(take(), Events{"button:on"});
  tracker_.move(tree, bottom);
  EXPECT_EQ(take(), Events{"button:off"}) << "sliding off the button lets go of it";
  tracker_.move(tree, top);
  EXPECT_EQ(take(), Events{"button:on"}) << "and sliding back holds it again";
  EXPECT_TRUE(tracker_.release(tree, top));
  EXPECT_EQ(take(), Events{"button:off"});
  EXPECT_EQ(taps, 1);

  tracker_.press(tree, top);
  tracker_.move(tree, bottom);
  EXPECT_FALSE(tracker_.release(tree, bottom));
  EXPECT_EQ(take(), (Events{"button:on", "button:off"})) << "no second off once the press slid away";
  EXPECT_FALSE(tracker_.release(tree, top)) << "a release without a press runs nothing";
  EXPECT_EQ(taps, 1);
}

TEST_F(UiPointerTracker, PressHandlersInsideAndAroundATapGestureHearOfIt) {
  int taps = 0;
  LayoutTree tree = lay(rows(row(Rectangle().onPress(log("inner")).onTapGesture([&] { ++taps; })),
                             row(Button("Off", [] {}).disabled(true).onPress(log("disabled"))))
                            .onPress(log("around")));

  tracker_.press(tree, top);
  EXPECT_TRUE(tracker_.release(tree, top));
  EXPECT_EQ(take(), (Events{"inner:on", "around:on", "inner:off", "around:off"}));
  EXPECT_EQ(taps, 1);

  tracker_.press(tree, bottom);
  EXPECT_FALSE(tracker_.release(tree, bottom));
  EXPECT_EQ(take(), Events{}) << "a disabled button cannot be pressed";
  tracker_.press(tree, Point{200, 200});
  EXPECT_EQ(take(), Events{}) << "nothing to press there";
}

}  // namespace
}  // namespace tovix::ui

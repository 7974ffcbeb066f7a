#include "dashboard/kit/window_modal_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_confirmation.h"
#include "dashboard/kit/window_message.h"
#include "dashboard/kit/window_modal_header.h"
#include "dashboard/kit/window_modal_layer.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

const ui::KeyEvent returnKey{36, 0};
const ui::KeyEvent escape{53, 0};

class WindowModalCardTest : public ::testing::Test {
 protected:
  // Laid out as the window does, keeping the views' state across layouts.
  ui::LayoutTree lay(const ui::View& view, ui::Size window = {800, 600}) {
    return ui::layout(view, window, measurer_, {}, &states_);
  }
  ui::LayoutTree layConfirmation(WindowConfirmation confirmation) {
    const ui::View page = ui::Text("Page").frame(ui::FixedFrame{.width = 800, .height = 600});
    return lay(windowModalLayer(windowConfirmation(page, confirmation, ui::Binding<bool>::to(shown),
                                                   [this] { confirmedWhileShown.push_back(shown); })));
  }
  // The colour of the first shape of `colour`'s kind drawn after the card's white fill.
  static ui::Color bandOf(const ui::LayoutTree& tree) {
    const auto shapes = drawnShapes(tree.root());
    for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
      if (shapes[i].color == WindowColor::white && shapes[i + 1].frame.height == 4) return shapes[i + 1].color;
    }
    return ui::Color::clear();
  }

  bool shown = true;
  std::vector<bool> confirmedWhileShown;

 private:
  ui::ViewStates states_;
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowModalCardTest, ToneSetsTheBandAndTheConfirmingButton) {
  const ui::LayoutTree destructive =
      layConfirmation({"Sign out?", std::nullopt, "Sign out", "Cancel", WindowConfirmTone::destructive});
  EXPECT_EQ(bandOf(destructive), WindowColor::danger);
  const auto faceOf = [](const ui::LayoutTree& tree, const char* label) {
    const auto shapes = drawnShapes(*tree.find(ui::query::button(label)));
    return shapes[1].color;  // lip, then face
  };
  EXPECT_EQ(faceOf(destructive, "Sign out"), WindowColor::danger);
  const ui::LayoutTree primary =
      layConfirmation({"Restart now?", std::nullopt, "Restart", "Cancel", WindowConfirmTone::primary});
  EXPECT_EQ(bandOf(primary), WindowColor::orange);
  EXPECT_EQ(faceOf(primary, "Restart"), WindowColor::orange);
  EXPECT_NE(primary.find(ui::query::accessibilityLabel("Restart now?")), nullptr);
}

TEST_F(WindowModalCardTest, ReturnConfirmsThenClosesWhileEscapeAndCancelOnlyClose) {
  const WindowConfirmation question{"Delete?", std::string("It cannot be undone."), "Delete", "Cancel",
                                    WindowConfirmTone::destructive};
  EXPECT_TRUE(ui::dispatchKeyDown(layConfirmation(question).root(), returnKey));
  EXPECT_EQ(confirmedWhileShown, std::vector<bool>{true});
  EXPECT_FALSE(shown);

  shown = true;
  EXPECT_TRUE(ui::dispatchKeyDown(layConfirmation(question).root(), escape));
  EXPECT_FALSE(shown);
  shown = true;
  EXPECT_TRUE(layConfirmation(question).find(ui::query::button("Cancel"))->tap());
  EXPECT_FALSE(shown);
  EXPECT_EQ(confirmedWhileShown.size(), 1u);
}

TEST_F(WindowModalCardTest, EmptyMessageLeavesTheButtonsTwentyTwoUnderTheTitleAndLongTextWraps) {
  const ui::LayoutTree empty =
      layConfirmation({"Delete?", std::string(), "Delete", "Cancel", WindowConfirmTone::primary});
  const ui::Rect title = empty.find(ui::query::text("Delete?"))->frame();
  const ui::Rect cancel = empty.find(ui::query::button("Cancel"))->frame();
  EXPECT_NEAR(cancel.y - (title.y + title.height), 22, 1e-9);

  const std::string longTitle(120, 'x');
  const ui::LayoutTree wrapped = layConfirmation({longTitle, std::nullopt, "OK", "Cancel", WindowConfirmTone::primary});
  const ui::LayoutNode* titleNode = wrapped.find(ui::query::text(longTitle));
  EXPECT_GT(titleNode->lines().size(), 1u);
  EXPECT_LE(titleNode->frame().width, 420 - 40);
}

TEST_F(WindowModalCardTest, CardIsExactlyItsWidthAndSwallowsClicks) {
  bool closed = false;
  const ui::View card = WindowModalCard{420, std::nullopt, {ui::Text("Body").id("body")}}.view();
  const ui::LayoutTree tree = lay(ui::ZStack({ui::Rectangle().onTapGesture([&] { closed = true; }), card}));
  const auto shapes = drawnShapes(tree.root());
  const ui::Rect face = shapes[1].frame;
  EXPECT_EQ(face.width, 420);
  const ui::Rect body = tree.find(ui::query::id("body"))->frame();
  EXPECT_EQ(body.origin(), (ui::Point{face.x + 20, face.y + 20}));
  EXPECT_TRUE(tree.tap({face.x + 400, face.y + 5}));  // empty part of the card
  EXPECT_FALSE(closed);
}

TEST_F(WindowModalCardTest, HeaderAlignsByItsSubtitleAndShowsCloseOnlyWithAnAction) {
  int closes = 0;
  const auto layHeader = [&](std::optional<std::string> subtitle, bool withClose) {
    return lay(WindowModalHeader{"Pick a time", subtitle, WindowArtName::bell,
                                 withClose ? std::function<void()>([&] { ++closes; }) : nullptr}
                   .view()
                   .frame(ui::FixedFrame{.width = 380}),
               {380, 300});
  };
  const ui::LayoutTree centred = layHeader(std::nullopt, true);
  const ui::Rect art = centred.find(ui::query::role(ui::Role::image))->frame();
  const ui::LayoutNode* close = centred.find(ui::query::button("Close"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(art.y + art.height / 2, close->frame().y + close->frame().height / 2);
  EXPECT_TRUE(close->tap());
  EXPECT_EQ(closes, 1);

  const ui::LayoutTree top = layHeader(std::string("Reminders ring at this time"), false);
  EXPECT_EQ(top.find(ui::query::button("Close")), nullptr);
  const ui::Rect topArt = top.find(ui::query::role(ui::Role::image))->frame();
  EXPECT_EQ(top.find(ui::query::text("Pick a time"))->frame().y, topArt.y);
}

TEST_F(WindowModalCardTest, MessageClosesThroughItsButtonAndIsReplacedInPlace) {
  std::optional<WindowMessage> item = WindowMessage{"m1", "Saved", std::string("Your mascot is ready."), "Got it"};
  const auto layMessage = [&] {
    const ui::View page = ui::Text("Page").frame(ui::FixedFrame{.width = 800, .height = 600});
    return lay(windowModalLayer(windowMessage(page, ui::Binding<std::optional<WindowMessage>>::to(item))));
  };
  const ui::LayoutTree first = layMessage();
  EXPECT_EQ(bandOf(first), WindowColor::orange);
  EXPECT_NE(first.find(ui::query::text("Your mascot is ready.")), nullptr);
  const std::vector<std::string> firstIds = testing::layerIds(first);
  ASSERT_EQ(firstIds.size(), 1u);
  item = WindowMessage{"m2", "Failed", std::nullopt, "OK"};
  const ui::LayoutTree replaced = layMessage();
  EXPECT_EQ(replaced.find(ui::query::text("Saved")), nullptr);
  EXPECT_EQ(testing::layerIds(replaced), firstIds);  // same presenter identity
  EXPECT_TRUE(replaced.find(ui::query::button("OK"))->tap());
  EXPECT_FALSE(item.has_value());
  item = WindowMessage{"m3", "Again", std::nullopt, "OK"};
  EXPECT_TRUE(ui::dispatchKeyDown(layMessage().root(), escape));
  EXPECT_FALSE(item.has_value());
}

}  // namespace
}  // namespace tovix::dashboard

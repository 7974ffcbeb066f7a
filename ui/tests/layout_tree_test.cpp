#include "ui/layout_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::tenPoint;

class UiLayoutTree : public ::testing::Test {
 protected:
  LayoutTree lay(const View& view, Size window) { return layout(view, window, measurer_, tenPoint); }

 private:
  testing::FixedTextMeasurer measurer_;
};

TEST_F(UiLayoutTree, ButtonsReportDisabledAndOpacityFromTheirModifiersAndContainers) {
  int marked = 0;
  int archived = 0;
  View toolbar = VStack({
      Button("Mark all read", [&] { ++marked; }).disabled(true).opacity(0.5),
      Button("Archive", [&] { ++archived; }),
      VStack({Button("Delete", [] {}).opacity(0.5)}).opacity(0.5).disabled(true),
  });
  LayoutTree tree = lay(toolbar, {200, 200});

  const LayoutNode* markAll = tree.find(query::button("Mark all read"));
  ASSERT_NE(markAll, nullptr);
  EXPECT_TRUE(markAll->disabled());
  EXPECT_EQ(markAll->opacity(), 0.5);
  EXPECT_FALSE(markAll->tap());
  EXPECT_EQ(marked, 0);

  const LayoutNode* archive = tree.find(query::button("Archive"));
  EXPECT_FALSE(archive->disabled());
  EXPECT_EQ(archive->opacity(), 1);
  EXPECT_TRUE(archive->tap());
  EXPECT_EQ(archived, 1);

  const LayoutNode* remove = tree.find(query::button("Delete"));
  EXPECT_TRUE(remove->disabled());
  EXPECT_EQ(remove->opacity(), 0.25);
  EXPECT_EQ(tree.find(query::button("Nothing")), nullptr);
}

TEST_F(UiLayoutTree, TapAtAPointRunsTheTopmostTappableView) {
  std::vector<std::string> taps;
  View card = ZStack({
      Rectangle().frame({.width = 100, .height = 100}).onTapGesture([&] { taps.push_back("card"); }),
      Button(Symbol("xmark").frame({.width = 20, .height = 20}), [&] { taps.push_back("close"); }),
  });
  LayoutTree tree = lay(card.padding(50), {200, 200});

  EXPECT_TRUE(tree.tap({100, 100}));  // the button in the middle
  EXPECT_TRUE(tree.tap({55, 55}));    // the card around it
  EXPECT_FALSE(tree.tap({10, 10}));   // the padding outside both
  EXPECT_EQ(taps, (std::vector<std::string>{"close", "card"}));
  EXPECT_EQ(tree.hitTest({100, 100})->role(), Role::button);
}

TEST_F(UiLayoutTree, OverlayIsHitBeforeWhatItCoversAndBackgroundAfter) {
  std::vector<std::string> taps;
  auto tappable = [&](std::string name) { return Rectangle().onTapGesture([&taps, name] { taps.push_back(name); }); };
  View view = tappable("content")
                  .frame({.width = 40, .height = 40})
                  .background(tappable("behind"))
                  .overlay(tappable("badge").frame({.width = 10, .height = 10}), Alignment::topTrailing());
  LayoutTree tree = lay(view, {40, 40});

  tree.tap({35, 5});
  tree.tap({5, 35});
  EXPECT_EQ(taps, (std::vector<std::string>{"badge", "content"}));
}

TEST_F(UiLayoutTree, QueriesFindViewsByLabelRoleAndIdentityWithTheirModifiers) {
  std::vector<bool> hovers;
  View row = HStack({
      Button(Symbol("xmark"), [] {}).accessibilityLabel("Close").help("Close the card"),
      Text("Request").onHover([&](bool inside) { hovers.push_back(inside); }),
      Text("2m").id("time"),
  });
  LayoutTree tree = lay(row, {300, 40});

  const LayoutNode* close = tree.find(query::button("Close"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->help(), "Close the card");
  EXPECT_EQ(close, tree.find(query::accessibilityLabel("Close")));
  EXPECT_EQ(tree.find(query::id("time"))->text(), "2m");
  EXPECT_EQ(tree.findAll(query::role(Role::text)).size(), 2u);
  EXPECT_FALSE(tree.find(query::text("Request"))->help().has_value());

  const LayoutNode* request = tree.find(query::text("Request"));
  request->hover(true);
  request->hover(false);
  EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
}

TEST_F(UiLayoutTree, EnvironmentPassesFontAndColourDownUntilOverridden) {
  const Color muted = Color::rgb8(104, 100, 96);
  const Color orange = Color::rgb8(249, 93, 2);
  const Font title{"BricolageGrotesque-ExtraBold", 20, FontWeight::heavy};
  View card = VStack({.spacing = 0},
                     {
                         Text("Title").font(title).foregroundColor(orange),
                         Text("Body"),
                     })
                  .foregroundColor(muted);
  LayoutTree tree = lay(card, {200, 200});

  const LayoutNode* heading = tree.find(query::text("Title"));
  EXPECT_EQ(heading->font(), title);
  EXPECT_EQ(heading->foregroundColor(), orange);
  EXPECT_EQ(heading->frame().size(), (Size{50, 24}));  // measured in its own font
  const LayoutNode* body = tree.find(query::text("Body"));
  EXPECT_EQ(body->font(), tenPoint.font);
  EXPECT_EQ(body->foregroundColor(), muted);
}

TEST_F(UiLayoutTree, PreferencesFoldUpInDrawingOrder) {
  static const PreferenceKey<std::vector<std::string>> titles{
      {}, [](std::vector<std::string> all, std::vector<std::string> next) {
        all.insert(all.end(), next.begin(), next.end());
        return all;
      }};
  View page = VStack({
      Text("Agents").preference(titles, {"Agents"}),
      HStack({Text("Sounds").preference(titles, {"Sounds"}), Text("Other")}),
  });
  LayoutTree tree = lay(page, {300, 300});

  EXPECT_EQ(tree.root().preference(titles), (std::vector<std::string>{"Agents", "Sounds"}));
  EXPECT_TRUE(tree.find(query::text("Other"))->preference(titles).empty());
}

TEST_F(UiLayoutTree, AnchorResolvesToTheContributorsFrameInTheReadersSpace) {
  static const PreferenceKey<std::optional<Anchor>> popoverSource{
      std::nullopt, [](std::optional<Anchor> first, std::optional<Anchor> next) { return first ? first : next; }};
  View view = VStack({
                         Text("Title"),
                         Button("Open", [] {})
                             .anchorPreference<std::optional<Anchor>>(popoverSource,
                                                                      [](const Anchor& bounds) { return bounds; }),
                     })
                  .id("stack")
                  .padding(10);
  LayoutTree tree = lay(view, {45, 52});

  std::optional<Anchor> anchor = tree.root().preference(popoverSource);
  ASSERT_TRUE(anchor.has_value());
  EXPECT_EQ(tree.root().resolve(*anchor), (Rect{12.5, 30, 20, 12}));
  EXPECT_EQ(tree.find(query::id("stack"))->resolve(*anchor), (Rect{2.5, 20, 20, 12}));
}

}  // namespace
}  // namespace tovix::ui

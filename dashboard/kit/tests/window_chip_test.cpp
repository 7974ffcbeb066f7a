#include "dashboard/kit/window_chip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dashboard/kit/flow_wrap_layout.h"
#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_chip_picker.h"
#include "dashboard/kit/window_color.h"
#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class FlowWrapLayoutTest : public ::testing::Test {
 protected:
  // Children of the given sizes, ids "0", "1", ...
  ui::LayoutTree lay(std::vector<ui::Size> sizes, std::optional<double> width) {
    std::vector<ui::View> children;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      children.push_back(ui::Rectangle()
                             .frame(ui::FixedFrame{.width = sizes[i].width, .height = sizes[i].height})
                             .id(std::to_string(i)));
    }
    ui::View flow = ui::CustomLayout(std::make_shared<FlowWrapLayout>(6), std::move(children));
    flow = width ? flow.frame(ui::FixedFrame{.width = width}) : ui::fixedSize(flow, true, false);
    return ui::layout(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading},
                   {ui::fixedSize(flow.id("flow"), false, true), ui::Spacer(0)})
            .frame(ui::FixedFrame{.width = 1000, .height = 800, .alignment = ui::Alignment::topLeading()}),
        {1000, 800}, measurer_);
  }
  static ui::Rect at(const ui::LayoutTree& tree, const char* id) { return tree.find(ui::query::id(id))->frame(); }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(FlowWrapLayoutTest, WrapsOnlyWhenTheNextChildWouldPassTheWidth) {
  const ui::LayoutTree exact = lay({{50, 30}, {50, 30}, {38, 30}}, 150);
  EXPECT_EQ(at(exact, "2").origin(), (ui::Point{112, 0}));
  const ui::LayoutTree over = lay({{50, 30}, {50, 30}, {39, 30}}, 150);
  EXPECT_EQ(at(over, "2").origin(), (ui::Point{0, 36}));
}

TEST_F(FlowWrapLayoutTest, LinesAreAsTallAsTheirTallestChildWithShortOnesTopAligned) {
  const ui::LayoutTree tree = lay({{40, 20}, {40, 34}, {200, 10}, {40, 30}}, 100);
  EXPECT_EQ(at(tree, "1").origin(), (ui::Point{46, 0}));
  EXPECT_EQ(at(tree, "2").origin(), (ui::Point{0, 40}));  // wider than the width: alone, overhanging
  EXPECT_EQ(at(tree, "3").origin(), (ui::Point{0, 56}));
  EXPECT_EQ(at(tree, "flow").size(), (ui::Size{100, 86}));
}

TEST_F(FlowWrapLayoutTest, WithoutAWidthEverythingSharesOneLine) {
  const ui::LayoutTree tree = lay({{40, 20}, {300, 20}, {500, 20}}, std::nullopt);
  EXPECT_EQ(at(tree, "2").origin(), (ui::Point{352, 0}));
  EXPECT_EQ(at(tree, "flow").size(), (ui::Size{852, 20}));
  const ui::LayoutTree short_ = lay({{40, 20}}, 300);
  EXPECT_EQ(at(short_, "flow").width, 300);
  EXPECT_EQ(at(lay({}, 300), "flow").size(), (ui::Size{300, 0}));
}

class WindowChipTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view) {
    return ui::layout(ui::fixedSize(view, true, true), {600, 300}, measurer_);
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowChipTest, PictureAndPaddingFollowTheArtAndPickerSize) {
  struct Case {
    const char* name;
    std::optional<WindowArtName> art;
    std::optional<std::string> file;
    bool picker;
    std::optional<std::string> image;
    double leading;
    double height;
  };
  const Case cases[] = {
      {"picker with art", WindowArtName::home, std::nullopt, true, "Images/Window/home.png", 6, 34},
      {"picker with art and file", WindowArtName::home, "https://example.com/a.png", true, "https://example.com/a.png",
       6, 34},
      {"picker with a file only", std::nullopt, "https://example.com/a.png", true, std::nullopt, 10, 34},
      {"tag with art", WindowArtName::bell, std::nullopt, false, "Images/Window/bell.png", 10, 30},
      {"bare tag", std::nullopt, std::nullopt, false, std::nullopt, 10, 30},
  };
  for (const Case& c : cases) {
    const ui::LayoutTree tree = lay(WindowChip{"Pim", c.art, c.file, WindowChipStyle::plain, c.picker, false}.view());
    const ui::Rect face = drawnShapes(tree.root()).front().frame;
    EXPECT_EQ(face.height, c.height) << c.name;
    const ui::LayoutNode* image = tree.find(ui::query::role(ui::Role::image));
    EXPECT_EQ(image != nullptr, c.image.has_value()) << c.name;
    const ui::Rect first = image ? image->frame() : tree.find(ui::query::text("Pim"))->frame();
    EXPECT_EQ(first.x - face.x, c.leading) << c.name;
    if (!image) continue;
    EXPECT_EQ(std::get<ui::NamedContent>(image->node().content).name, *c.image) << c.name;
    EXPECT_EQ(first.width, c.picker ? 26 : 20) << c.name;
  }
}

TEST_F(WindowChipTest, SelectionTintsAnyStyleButKeepsItsContentColour) {
  struct Case {
    WindowChipStyle style;
    bool selected;
    ui::Color fill;
    std::optional<ui::Color> border;
    double borderWidth;
    ui::Color content;
  };
  const Case cases[] = {
      {WindowChipStyle::plain, false, WindowColor::white, WindowColor::border, 1, WindowColor::ink},
      {WindowChipStyle::on, false, WindowColor::ink, std::nullopt, 0, WindowColor::white},
      {WindowChipStyle::grey, false, WindowColor::chip, std::nullopt, 0, WindowColor::ink},
      {WindowChipStyle::onOrange, false, WindowColor::white, std::nullopt, 0, WindowColor::ink},
      {WindowChipStyle::on, true, WindowColor::tint, WindowColor::ink, 2, WindowColor::white},
  };
  for (const Case& c : cases) {
    const ui::LayoutTree tree = lay(WindowChip{"Tag", std::nullopt, std::nullopt, c.style, false, c.selected}.view());
    const auto shapes = drawnShapes(tree.root());
    ASSERT_EQ(shapes.size(), c.border ? 2u : 1u) << static_cast<int>(c.style);
    EXPECT_EQ(shapes[0].color, c.fill);
    if (c.border) {
      EXPECT_EQ(shapes[1].color, *c.border);
      EXPECT_EQ(shapes[1].shape.borderWidth, c.borderWidth);
    }
    EXPECT_EQ(tree.find(ui::query::text("Tag"))->foregroundColor(), c.content);
  }
}

TEST_F(WindowChipTest, PickerReportsEveryPickAndDisablesOptions) {
  std::vector<std::string> picks;
  const std::vector<WindowChipOption<std::string>> options{{"morning", "Morning", WindowArtName::home},
                                                           {"noon", "Noon"},
                                                           {"night", "Night", std::nullopt, std::nullopt, false}};
  const auto layPicker = [&](std::optional<std::string> selection) {
    return lay(
        WindowChipPicker<std::string>{options, selection, [&](const std::string& v) { picks.push_back(v); }}.view());
  };
  const ui::LayoutTree none = layPicker(std::nullopt);
  for (const ui::LayoutNode* b : none.findAll(ui::query::role(ui::Role::button))) {
    EXPECT_FALSE(ui::isAccessibilitySelected(*b));
  }

  const ui::LayoutTree noon = layPicker("noon");
  const ui::LayoutNode* selected = noon.find(ui::query::button("Noon"));
  EXPECT_TRUE(ui::isAccessibilitySelected(*selected));
  EXPECT_TRUE(selected->tap());
  EXPECT_TRUE(noon.find(ui::query::button("Morning"))->tap());
  EXPECT_EQ(picks, (std::vector<std::string>{"noon", "morning"}));

  const ui::LayoutTree night = layPicker("night");
  const ui::LayoutNode* disabled = night.find(ui::query::button("Night"));
  EXPECT_TRUE(ui::isAccessibilitySelected(*disabled));
  EXPECT_EQ(disabled->opacity(), 0.45);
  EXPECT_EQ(drawnShapes(*disabled).front().color, WindowColor::tint);
  EXPECT_FALSE(disabled->tap());
  EXPECT_EQ(picks.size(), 2u);
}

}  // namespace
}  // namespace tovix::dashboard

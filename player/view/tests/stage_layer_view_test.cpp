#include "player/view/stage_layer_view.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <set>
#include <utility>

#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/testing/premultiplied_pixel.h"
#include "ui/qt/view_renderer.h"

namespace tovix::player {
namespace {

using Pixel = std::array<int, 4>;

constexpr Pixel red{255, 0, 0, 255};
constexpr Pixel blue{0, 0, 255, 255};
constexpr Pixel green{0, 255, 0, 255};
constexpr Pixel clear{0, 0, 0, 0};

// `width` × `height` pixels of `colour`; with `leftHalfOnly` the right half is transparent.
RgbaImage filled(int width, int height, Pixel colour, bool leftHalfOnly = false) {
  RgbaImage image;
  image.clear(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < (leftHalfOnly ? width / 2 : width); ++x) {
      for (int i = 0; i < 4; ++i) image.row(y)[x * 4 + i] = static_cast<std::uint8_t>(colour[i]);
    }
  }
  return image;
}

// A stage 40 points square at (10, 10) in the view: a red clip under a clip
// that is blue on its left half and clear on its right, under a hidden green still.
class StageLayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::offscreenApplication();
    root_.setFrame({10, 10, 40, 40});
    lower_.setFrame({0, 0, 40, 40});
    lower_.setContents(filled(4, 4, red));
    upper_.setFrame({0, 0, 40, 40});
    upper_.setContents(filled(8, 8, blue, true));
    still_.setFrame({0, 0, 40, 40});
    still_.setContents(filled(2, 2, green));
    for (StageLayer* layer : {&lower_, &upper_, &still_}) root_.addSublayer(*layer);
  }

  QImage image() const { return renderer_.image(stageLayerView(root_), {60, 60}); }
  ui::DisplayList recorded() const { return renderer_.record(renderer_.layOut(stageLayerView(root_), {60, 60})); }
  QImage painted(const ui::DisplayList& list) const {
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer_.paint(painter, list);
    return image;
  }

  ui::FontLibrary fonts_;
  ui::ViewRenderer renderer_{fonts_};
  StageLayer root_;
  StageLayer lower_{false};
  StageLayer upper_{false};
  StageLayer still_{true};
};

TEST_F(StageLayerViewTest, ShowsTheTopShownLayerWhereItIsOpaqueAndTheOneBelowWhereItIsClear) {
  const struct {
    const char* name;
    StageLayer* hide;
    StageLayer* show;
    Pixel left, right;
  } cases[] = {
      {"as built", nullptr, nullptr, blue, red},
      {"upper clip hidden", &upper_, nullptr, red, red},
      {"still shown", nullptr, &still_, green, green},
      {"lower clip hidden", &lower_, nullptr, blue, clear},
      {"the whole stage hidden", &root_, nullptr, clear, clear},
  };
  for (const auto& c : cases) {
    for (StageLayer* layer : {&root_, &lower_, &upper_}) layer->setHidden(false);
    still_.setHidden(true);
    if (c.hide) c.hide->setHidden(true);
    if (c.show) c.show->setHidden(false);
    const QImage drawn = image();
    EXPECT_EQ(ui::testing::premultipliedAt(drawn, 15, 30), c.left) << c.name;
    EXPECT_EQ(ui::testing::premultipliedAt(drawn, 45, 30), c.right) << c.name;
    EXPECT_EQ(ui::testing::premultipliedAt(drawn, 5, 5), clear) << c.name << ": outside the stage";
  }
}

TEST_F(StageLayerViewTest, SublayerFramesCountFromTheirParentAndContentsKeepTheirAspect) {
  StageLayer inner;
  inner.setFrame({20, 0, 20, 10});
  inner.setContents(filled(1, 1, green));
  upper_.addSublayer(inner);
  upper_.setHidden(true);  // hides `inner` with it

  EXPECT_EQ(ui::testing::premultipliedAt(image(), 40, 15), red);
  upper_.setHidden(false);
  const QImage drawn = image();
  // Inner lies at (30, 10) in the view, 20 by 10; one square pixel fills its middle 10 by 10.
  EXPECT_EQ(ui::testing::premultipliedAt(drawn, 32, 15), red);
  EXPECT_EQ(ui::testing::premultipliedAt(drawn, 40, 15), green);
  EXPECT_EQ(ui::testing::premultipliedAt(drawn, 48, 15), red);
}

TEST_F(StageLayerViewTest, PaintingKeepsWhatAnEarlierDrawingShowsAndShowsInTheNextOne) {
  const ui::DisplayList before = recorded();
  int width = 8;
  for (const int size : {8, 16, 8}) {  // a new size makes new pixels; an old drawing must not see them go
    ASSERT_TRUE(upper_.paint([&](RgbaImage& image) {
      EXPECT_EQ(image.width, std::exchange(width, size));
      image = filled(size, size, green);
      return true;
    }));
  }
  const ui::DisplayList after = recorded();

  EXPECT_NE(after.commands, before.commands);
  EXPECT_EQ(ui::testing::premultipliedAt(painted(before), 15, 30), blue);
  EXPECT_EQ(ui::testing::premultipliedAt(painted(before), 45, 30), red);
  EXPECT_EQ(ui::testing::premultipliedAt(painted(after), 45, 30), green);
}

TEST_F(StageLayerViewTest, FramesPaintedWhileEachDrawingReplacesTheLastTakeTurnsOnTwoBuffers) {
  std::set<const std::uint8_t*> buffers;
  ui::DisplayList shown;
  for (int frame = 0; frame < 6; ++frame) {
    shown = recorded();
    upper_.paint([&](RgbaImage& image) {
      buffers.insert(image.pixels.data());
      return true;
    });
  }
  EXPECT_EQ(buffers.size(), 2u);
}

}  // namespace
}  // namespace tovix::player

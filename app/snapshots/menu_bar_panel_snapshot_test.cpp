#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/menu_bar_view.h"
#include "app/tests/menu_bar_panel_fixture.h"
#include "dashboard/kit/brand_palette.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/query.h"

namespace tovix::app {
namespace {

using dashboard::BrandPalette;

constexpr double scale = 2;

bool near(const QImage& image, ui::Point point, ui::Color colour) {
  const QColor c = image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
  const auto close = [](double x, double y) { return std::abs(x - y) <= 2.0 / 255; };
  return close(c.redF(), colour.red) && close(c.greenF(), colour.green) && close(c.blueF(), colour.blue);
}

class MenuBarPanelSnapshots : public testing::MenuBarPanelFixture {};

TEST_F(MenuBarPanelSnapshots, TwoRequestsAndARecentToast) {
  addHistory("Build finished", false, std::string("All 214 tests passed"));
  addRequest("npm test");
  addRequest("git push", true);
  sessionSummaries = {{"s1", std::string("tovix"), 12}};
  updateVersion = "2.4.0";

  const auto& renderer = ui::testing::brandRenderer(TOVIX_FONTS_DIR);
  const ui::View view = MenuBarView(context).body();
  const ui::Size size{MenuBarView::kWidth, 640};
  const std::filesystem::path png = std::string(TOVIX_SNAPSHOT_DIR) + "/menu_bar_panel_two_requests.png";
  const QImage image = ui::testing::writeSnapshot(renderer, view, size, png, scale);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(std::filesystem::is_regular_file(png));

  const auto tree = renderer.layOut(view, size);
  const auto* allow = tree.find(ui::query::text("Allow"));
  ASSERT_TRUE(allow);
  EXPECT_TRUE(near(image, {allow->frame().x - 4, allow->frame().y}, BrandPalette::orangePrimary));
  EXPECT_TRUE(tree.find(ui::query::text("Open Terminal")));
  const auto* quit = tree.find(ui::query::text("Quit"));
  ASSERT_TRUE(quit);
  EXPECT_TRUE(near(image, {2, quit->frame().y}, BrandPalette::hakubai));
  // A long action label keeps one line beside its row's spacer.
  EXPECT_LT(tree.find(ui::query::text("Diagnose Connection..."))->frame().height, 20);
}

}  // namespace
}  // namespace tovix::app

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_modal.h"
#include "dashboard/kit/window_modal_layer.h"
#include "dashboard/shell/account_switch_card.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/query.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

constexpr double scale = 2;

const ui::ViewRenderer& renderer() { return ui::testing::brandRenderer(TOVIX_FONTS_DIR); }

ui::Color pixel(const QImage& image, ui::Point point) {
  const QColor c = image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
  return {c.redF(), c.greenF(), c.blueF(), 1};
}

bool near(ui::Color a, ui::Color b) {
  const auto close = [](double x, double y) { return std::abs(x - y) <= 2.0 / 255; };
  return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

// A point inside the icon tile of the row whose small label is `label`.
ui::Point insideTile(const ui::LayoutTree& tree, const char* label) {
  const auto frame = tree.find(ui::query::text(label))->frame();
  return {frame.x - 12 - 38 + 5, frame.y + frame.height};
}

TEST(AccountSwitchCardSnapshots, OverTheDashboardWithTheBrowsersAccountHighlighted) {
  const AccountSwitchCard card{"ada.lovelace@example.test", "bea@example.test", [] {}, [] {}};
  const ui::Binding<bool> shown{[] { return true; }, [](bool) {}};
  const ui::View dashboard = ui::Rectangle().foregroundColor(WindowColor::paper);
  const ui::View view =
      windowModalLayer(windowModal(dashboard, shown, WindowModalDismissal::never, [card] { return card.view(); }))
          .environment(windowSnapshotMode, true);
  const ui::Size size{760, 520};
  const std::filesystem::path png = std::string(TOVIX_SNAPSHOT_DIR) + "/account_switch_card.png";

  const QImage image = ui::testing::writeSnapshot(renderer(), view, size, png, scale);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(std::filesystem::is_regular_file(png));

  const auto tree = renderer().layOut(view, size);
  EXPECT_TRUE(near(pixel(image, insideTile(tree, "Browser account")), WindowColor::tint));
  EXPECT_TRUE(near(pixel(image, insideTile(tree, "Current desktop account")), WindowColor::white));
  EXPECT_FALSE(near(pixel(image, {4, 4}), WindowColor::paper)) << "the dashboard is dimmed behind the card";
}

}  // namespace
}  // namespace tovix::dashboard

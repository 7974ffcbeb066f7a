#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/workwithme/panel/work_with_me_panel_clock.h"
#include "apps/workwithme/panel/work_with_me_panel_view.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "platform/clock.h"
#include "ui/qt/testing/brand_renderer.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/qt/view_renderer.h"
#include "ui/query.h"

namespace tovix::apps::panel {
namespace {

using Phase = WorkWithMePanelState::Phase;

constexpr double scale = 2;

const ui::ViewRenderer& renderer() { return ui::testing::brandRenderer(TOVIX_FONTS_DIR); }

// The colour `image` shows at `point` (in points), as an opaque colour.
ui::Color colourAt(const QImage& image, ui::Point point) {
  const QColor c = image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
  return ui::Color::rgb8(c.red(), c.green(), c.blue()).withOpacity(c.alphaF());
}

bool near(ui::Color a, ui::Color b) {
  const auto close = [](double x, double y) { return std::abs(x - y) <= 1.5 / 255; };
  return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) && close(a.opacity, b.opacity);
}

TEST(WorkWithMePanelSnapshots, EachPhaseDrawsTheDarkPanelWithItsOrangeAccent) {
  const platform::ManualClock clock{800'000'000};
  WorkWithMePanelState setup;
  setup.mascotName = "Biscuit";
  setup.activities = {{WorkActivity::study, "Study", false}};
  WorkWithMePanelState running = setup;
  running.phase = Phase::running;
  running.running = WorkWithMePanelState::Running{
      "Biscuit is coding with you",     "Step 1 of 8", "Next: rest 5 min", clock.now() - 600, clock.now() + 900,
      WorkWithMePanelState::Tone::work, std::nullopt};
  WorkWithMePanelState finished = setup;
  finished.phase = Phase::finished;
  finished.summary = "Done. 1 h 40 min with Biscuit.";

  WorkWithMePanelState custom = setup;
  custom.lastFlow = WorkFlow{WorkPlan::custom,
                             WorkActivity::write,
                             std::nullopt,
                             {WorkStep::work(WorkActivity::other, 25), WorkStep::rest(5)},
                             3};

  // Each page, and the control on it that shows the orange accent.
  struct Shot {
    std::string name;
    WorkWithMePanelState state;
    ui::Query accent;
  };
  for (const Shot& shot : std::vector<Shot>{{"setup", setup, ui::query::button("Start")},
                                            {"setup-custom", custom, ui::query::button("Start")},
                                            {"running", running, ui::query::accessibilityValue("40%")},
                                            {"finished", finished, ui::query::button("Again")}}) {
    const std::filesystem::path png =
        std::filesystem::path(TOVIX_SNAPSHOT_DIR) / ("work-with-me-" + shot.name + ".png");
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    const ui::View view = WorkWithMePanelView{shot.state, [](const std::string&, auto) {}}.view().environment(
        workWithMePanelClock, static_cast<const platform::Clock*>(&clock));
    const ui::Size size{WorkWithMePanelView::kWidth, 420};
    const QImage image = ui::testing::writeSnapshot(renderer(), view, size, png, scale);
    ASSERT_FALSE(image.isNull()) << shot.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(png)) << shot.name;

    const ui::LayoutTree tree = renderer().layOut(view, size);
    const ui::Rect panel = tree.root().frame();
    const ui::Rect accent = tree.find(shot.accent)->frame();
    EXPECT_TRUE(near(colourAt(image, {panel.x + 6, panel.y + panel.height / 2}), dashboard::CeremonyPalette::panel))
        << shot.name << ": the dark panel under the page's padding";
    EXPECT_TRUE(
        near(colourAt(image, {accent.x + 3, accent.y + accent.height / 2}), dashboard::BrandPalette::orangePrimary))
        << shot.name;
    EXPECT_EQ(colourAt(image, {panel.x + 1, panel.y - 1}).opacity, 0) << shot.name << ": nothing outside the panel";
  }
}

}  // namespace
}  // namespace tovix::apps::panel

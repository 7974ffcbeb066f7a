#include "apps/hosting/tovix_surface_geometry_debug_overlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "apps/hosting/tests/space_plan_builder.h"
#include "platform/testing/temp_folder.h"
#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fake_panel_window.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::apps {
namespace {

using testing::makeItem;
using testing::makeMount;

constexpr TovixAppSurfaceRect kScreen{0, 25, 1440, 875};

TovixSurfaceHostPlan planOn(TovixAppSurfaceRect screen, std::vector<TovixSurfaceHostItemPlan> items = {}) {
  TovixSurfaceHostPlan plan;
  plan.screenVisibleFrame = screen;
  plan.items = std::move(items);
  return plan;
}

class TovixSurfaceGeometryDebugOverlayTest : public ::testing::Test {
 protected:
  // What the host diagnostics do with every plan they record.
  void record(const TovixSurfaceHostPlan& plan) {
    overlay.setSnapshot({plan, {}});
    overlay.refreshVisibility();
  }
  void setFlag(bool on) { defaults.set(TovixSurfaceGeometryDebugOverlay::kFlagKey, on); }
  ui::testing::FakePanelWindow& panel() { return static_cast<ui::testing::FakePanelWindow&>(*overlay.panel()); }

  platform::testing::TempFolder folder;
  platform::ManualClock clock;
  platform::Defaults defaults{folder / "app.json", clock};
  ui::testing::FakePanelWindowFactory factory;
  TovixSurfaceGeometryDebugOverlay overlay{defaults, factory};
};

TEST_F(TovixSurfaceGeometryDebugOverlayTest, FlagOffNeverMakesAPanel) {
  for (int i = 0; i < 3; ++i) record(planOn(kScreen));
  EXPECT_FALSE(overlay.panel());
  EXPECT_TRUE(factory.panels().empty());
}

TEST_F(TovixSurfaceGeometryDebugOverlayTest, FlagShowsAndHidesOneClickThroughPanel) {
  setFlag(true);
  EXPECT_FALSE(overlay.panel()) << "nothing to show before a plan";
  setFlag(false);
  record(planOn(kScreen));
  setFlag(true);
  ASSERT_TRUE(overlay.panel()) << "shown at the next defaults change";
  EXPECT_TRUE(panel().isVisible());
  EXPECT_EQ(panel().frame(), (ui::Rect{0, 25, 1440, 875}));
  EXPECT_TRUE(panel().mousePassthrough());
  EXPECT_FALSE(panel().allowsKeyboardFocus());
  panel().makeKeyAndOrderFront();
  EXPECT_EQ(factory.keyPanel(), nullptr) << "never takes keyboard focus";

  setFlag(false);
  EXPECT_FALSE(panel().isVisible());
  record(planOn({1440, 0, 1920, 1080}));
  EXPECT_FALSE(panel().isVisible());
  setFlag(true);
  EXPECT_TRUE(panel().isVisible());
  EXPECT_EQ(panel().frame(), (ui::Rect{1440, 0, 1920, 1080})) << "follows the mascot to another screen";
  EXPECT_EQ(overlay.canvas().screenOrigin, (ui::Point{1440, 0}));
  const int changes = panel().frameChanges();
  record(planOn({1440, 0, 1920, 1080}));
  EXPECT_EQ(panel().frameChanges(), changes) << "an equal frame is not set again";
  EXPECT_EQ(factory.panels().size(), 1u);
}

TEST_F(TovixSurfaceGeometryDebugOverlayTest, OffsetDescriptions) {
  struct Case {
    std::optional<TovixAppSurfaceOffset> offset;
    std::string text;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "0"},
      {TovixAppSurfaceOffset{}, "0"},
      {TovixAppSurfaceOffset{.main = 6, .cross = -2.7}, "main:6,cross:-2"},
      {TovixAppSurfaceOffset{.x = 10}, "x:10"},
      {TovixAppSurfaceOffset{.main = 0.9, .cross = 1, .x = -0.5, .y = 3}, "main:0,cross:1,x:0,y:3"},
  };
  for (const auto& c : cases) EXPECT_EQ(TovixSurfaceGeometryDebugView::offsetDescription(c.offset), c.text);
}

class TovixSurfaceGeometryDebugViewTest : public ::testing::Test {
 protected:
  ui::LayoutTree draw(const TovixSurfaceHostDiagnosticSnapshot& snapshot) {
    view = {.snapshot = snapshot, .screenOrigin = {100, 50}, .size = {800, 600}};
    return ui::layout(view.body(), view.size, measurer);
  }
  static std::string lineOf(const ui::LayoutTree& tree, const std::string& key) {
    for (const auto* node : tree.findAll(ui::query::role(ui::Role::text))) {
      if (node->text().starts_with(key + "  ")) return node->text();
    }
    return {};
  }

  ui::testing::FixedTextMeasurer measurer;
  TovixSurfaceGeometryDebugView view;
};

TEST_F(TovixSurfaceGeometryDebugViewTest, DrawsFramesMovedOntoTheCanvas) {
  auto plan = planOn({100, 50, 800, 600});
  plan.mascotWindowFrame = TovixAppSurfaceRect{400, 100, 200, 200};
  auto item = makeItem(makeMount("card"), true, true, TovixSurfaceHostClass::focusedBeside, {150, 400, 200, 100});
  item.requestedFrame = {160, 420, 200, 100};
  item.geometry = {.anchor = "mascot.bounds", .side = "left", .track = "follow", .anchorRect = {362.5, 400, 10, 100}};
  plan.items = {item};
  const TovixSurfacePhysicalHostItemSnapshot physical{
      .identity = item.mount->identity, .panelFrame = {140, 390, 220, 120}, .isKey = true};
  const auto tree = draw({plan, {physical}});

  // Screen y grows upwards from the canvas's bottom at 50; the canvas's rows run down from its top at 650.
  const auto frameOf = [&](const std::string& id) { return tree.find(ui::query::id(id))->frame(); };
  EXPECT_EQ(frameOf("mascot-window"), (ui::Rect{300, 350, 200, 200}));
  EXPECT_EQ(frameOf("final:app:card"), (ui::Rect{50, 150, 200, 100}));
  EXPECT_EQ(frameOf("requested:app:card"), (ui::Rect{60, 130, 200, 100}));
  EXPECT_EQ(frameOf("interactive:app:card:0"), (ui::Rect{50, 150, 200, 100}));
  EXPECT_EQ(frameOf("panel:app:card"), (ui::Rect{40, 140, 220, 120}));
  EXPECT_FALSE(tree.find(ui::query::id("mascot-placement")));
  EXPECT_TRUE(tree.find(ui::query::text("mascot window")));
  EXPECT_TRUE(tree.find(ui::query::id("connector:app:card")));
  EXPECT_EQ(lineOf(tree, "app:card"),
            "app:card  host=focused_beside  anchor=mascot.bounds  place=left  track=follow  gap=13pt  offset=0  "
            "focus=yes  visible");
}

TEST_F(TovixSurfaceGeometryDebugViewTest, ItemLinesTellGapFocusAndSuppression) {
  auto touching = makeItem(makeMount("touching"), true, true, TovixSurfaceHostClass::space, {300, 300, 50, 50});
  touching.geometry.anchorRect = {350, 300, 50, 50};
  auto hidden = makeItem(makeMount("hidden"), false);
  auto unexplained = makeItem(makeMount("unexplained"), false);
  unexplained.suppressionReason.reset();
  const auto tree = draw({planOn({100, 50, 800, 600}, {touching, hidden, unexplained}), {}});

  EXPECT_TRUE(lineOf(tree, "app:touching").find("gap=0pt  offset=0  focus=no  visible") != std::string::npos)
      << lineOf(tree, "app:touching");
  EXPECT_TRUE(lineOf(tree, "app:hidden").ends_with("  suppressed=blocked"));
  EXPECT_TRUE(lineOf(tree, "app:unexplained").ends_with("  suppressed=unknown"));
  EXPECT_FALSE(tree.find(ui::query::id("connector:app:touching"))) << "no line when the frame touches its anchor";
  EXPECT_FALSE(tree.find(ui::query::id("panel:app:hidden")));
}

}  // namespace
}  // namespace tovix::apps

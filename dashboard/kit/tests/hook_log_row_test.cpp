#include "dashboard/kit/hook_log_row.h"

#include <gtest/gtest.h>

#include "dashboard/kit/agent_logo_strip.h"
#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_art_name.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_moment_model.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_readiness.h"
#include "dashboard/kit/window_type.h"
#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using agents::AgentSource;
using testing::drawnShapes;

class SharedRowsTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view, double width = 700, bool snapshot = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    return ui::layout(view.frame(ui::FixedFrame{.width = width}), {width, 200}, measurer_, environment);
  }
  static HookLogEntryModel entry() {
    return {"1",
            "10:42:07",
            "Finished a task",
            std::string("Stop"),
            "Celebrate",
            WindowImageSource::url("https://example.com/pose.png"),
            true};
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(SharedRowsTest, WaitingRowShowsTheRingedCircleAndTheWaitingTextOnly) {
  const ui::LayoutTree tree = lay(HookLogRow{std::nullopt, true, "Waiting for the first event…"}.view());
  const auto shapes = drawnShapes(tree.root());
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].color, WindowColor::white);
  EXPECT_EQ(shapes[1].shape.borderWidth, 1.5);
  EXPECT_EQ(shapes[1].frame.size(), (ui::Size{22, 22}));
  EXPECT_EQ(tree.find(ui::query::text("Waiting for the first event…"))->foregroundColor(), WindowColor::muted);
  EXPECT_EQ(tree.find(ui::query::role(ui::Role::symbol)), nullptr);
  EXPECT_EQ(tree.root().content().frame().height, 46);
}

TEST_F(SharedRowsTest, ArrivedRowShowsTimeEventReactionAndReadiness) {
  struct Case {
    const char* name;
    std::optional<std::string> eventName;
    std::optional<bool> isReady;
    std::optional<std::string> readiness;
  };
  const Case cases[] = {
      {"ready", std::string("Stop"), true, "Ready"},
      {"missing", std::string("Stop"), false, "Missing"},
      {"no readiness, no event name", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    HookLogEntryModel e = entry();
    e.eventName = c.eventName;
    e.isReady = c.isReady;
    const ui::LayoutTree tree = lay(HookLogRow{e, false, "Waiting"}.view());
    EXPECT_EQ(drawnShapes(tree.root())[1].color, WindowColor::ink) << c.name;  // filled check under the hairline
    EXPECT_EQ(tree.find(ui::query::text("Waiting")), nullptr);
    const ui::LayoutNode* time = tree.find(ui::query::text("10:42:07"));
    EXPECT_EQ(time->font(), WindowType::monoSmall.font());
    EXPECT_EQ(tree.find(ui::query::text("Stop")) != nullptr, c.eventName.has_value()) << c.name;
    if (c.eventName) {
      EXPECT_EQ(tree.find(ui::query::text("Stop"))->font().size, 11);
    }
    const bool ready = tree.find(ui::query::text("Ready")) != nullptr;
    const bool missing = tree.find(ui::query::text("Missing")) != nullptr;
    EXPECT_EQ(ready, c.readiness == std::string("Ready")) << c.name;
    EXPECT_EQ(missing, c.readiness == std::string("Missing")) << c.name;
    // The event column starts 92 after the time's start, plus the row's spacing.
    EXPECT_EQ(tree.find(ui::query::text("Finished a task"))->frame().x - time->frame().x, 92 + 12) << c.name;
  }
}

TEST_F(SharedRowsTest, LongTextsStayOnOneLineAndTheColumnsShareTheSpareWidth) {
  HookLogEntryModel e = entry();
  e.event = std::string(80, 'e');
  e.reaction = std::string(80, 'r');
  e.isReady = std::nullopt;
  const ui::LayoutTree tree = lay(HookLogRow{e, true, ""}.view(), 500);
  const ui::LayoutNode* event = tree.find(ui::query::text(e.event));
  const ui::LayoutNode* reaction = tree.find(ui::query::text(e.reaction));
  EXPECT_EQ(event->lines().size(), 1u);
  EXPECT_EQ(reaction->lines().size(), 1u);
  EXPECT_EQ(event->frame().x - tree.find(ui::query::text("10:42:07"))->frame().x, 92 + 12);
  const ui::Rect pose = tree.find(ui::query::role(ui::Role::image))->frame();
  EXPECT_GT(pose.x, event->frame().x + event->frame().width);
}

TEST_F(SharedRowsTest, StripDimsDisconnectedAgentsAndMarksThoseNeedingAttention) {
  const AgentLogoStrip strip{{{AgentSource::claudeCode, "Claude Code", AgentChipState::connected},
                              {AgentSource::codex, "Codex", AgentChipState::attention},
                              {AgentSource::cursor, "Cursor", AgentChipState::paused},
                              {AgentSource::unknown, "Other", AgentChipState::notConnected}},
                             AgentLogoTileSize::small,
                             6};
  const ui::LayoutTree tree = lay(ui::fixedSize(strip.view(), true, true));
  struct Expect {
    const char* label;
    const char* help;
    double opacity;
    bool dot;
  };
  for (const Expect& x : {Expect{"Claude Code", "Claude Code", 1, false}, Expect{"Codex", "Codex", 1, true},
                          Expect{"Cursor", "Cursor", 0.3, false}, Expect{"Agent", "Other", 0.3, false}}) {
    const ui::LayoutNode* tile = tree.find(ui::query::accessibilityLabel(x.label));
    ASSERT_NE(tile, nullptr) << x.label;
    // From the logo up to the outermost modifier of the tile.
    while (tile->parent() && tile->parent()->role() == ui::Role::modifier &&
           tile->parent()->children().front().get() == tile) {
      tile = tile->parent();
    }
    EXPECT_EQ(tile->help(), x.help);
    const auto shapeNodes = tile->findAll(ui::query::role(ui::Role::shape));
    const ui::LayoutNode* fill = shapeNodes.front();
    EXPECT_EQ(fill->frame().size(), (ui::Size{24, 24})) << x.label;
    EXPECT_EQ(std::get<ui::Shape>(fill->node().content).cornerRadius, WindowRadius::tag) << x.label;
    EXPECT_EQ(fill->opacity(), x.opacity) << x.label;
    const auto pink = std::find_if(shapeNodes.begin(), shapeNodes.end(),
                                   [](const ui::LayoutNode* n) { return n->foregroundColor() == WindowColor::pink; });
    EXPECT_EQ(pink != shapeNodes.end(), x.dot) << x.label;
    if (x.dot) {
      EXPECT_EQ((*pink)->opacity(), 1);
      EXPECT_EQ((*pink)->frame().x + 9, fill->frame().x + 24 + 3);  // 3 beyond the trailing edge
      EXPECT_EQ((*pink)->frame().y, fill->frame().y - 3);
    }
  }
  EXPECT_EQ(tree.find(ui::query::accessibilityLabel("Agent"))->role(), ui::Role::symbol);
}

TEST_F(SharedRowsTest, ModelsCompareOnTheirFields) {
  const WindowMomentModel a{"Now", "Pim", "is stretching", std::nullopt, WindowBandStyle::sunset};
  WindowMomentModel b = a;
  EXPECT_EQ(a, b);
  b.band = WindowBandStyle::night;
  EXPECT_NE(a, b);
  EXPECT_EQ((AgentChipModel{AgentSource::codex, "Codex", AgentChipState::paused}.id()), "codex");
  EXPECT_EQ(windowArtName("pim-head"), WindowArtName::pimHead);
  EXPECT_EQ(windowArtName("break"), WindowArtName::breakCup);
  EXPECT_EQ(windowArtName("pim"), std::nullopt);
  EXPECT_EQ(fileType(WindowArtName::bandNight), "jpg");
  EXPECT_EQ(fileType(WindowArtName::slot), "png");
}

}  // namespace
}  // namespace tovix::dashboard

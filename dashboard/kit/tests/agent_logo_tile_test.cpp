#include "dashboard/kit/agent_logo_tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dashboard/kit/window_color.h"
#include "ui/display_list.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using agents::AgentSource;

ui::DisplayList drawing(const AgentLogoTile& tile) {
  ui::testing::FixedTextMeasurer measurer;
  return ui::record(ui::layout(tile.view(), {100, 100}, measurer).root());
}

// How the first command that `matches` is drawn: its colour filters and opacity.
struct Drawn {
  bool found = false;
  double grey = 0;
  bool inverted = false;
  double opacity = 1;
};

Drawn drawnAs(const ui::DisplayList& list, const std::function<bool(const ui::DrawCommand&)>& matches) {
  std::vector<const ui::DrawCommand*> open;
  for (const ui::DrawCommand& command : list.commands) {
    if (std::holds_alternative<ui::draw::Pop>(command)) {
      open.pop_back();
      continue;
    }
    if (matches(command)) {
      Drawn drawn{.found = true};
      for (const ui::DrawCommand* push : open) {
        if (const auto* f = std::get_if<ui::draw::PushFilter>(push)) {
          drawn.grey = std::max(drawn.grey, f->grayscale);
          drawn.inverted = drawn.inverted || f->invert;
        }
        if (const auto* o = std::get_if<ui::draw::PushOpacity>(push)) drawn.opacity *= o->value;
      }
      return drawn;
    }
    const bool pushes =
        !std::holds_alternative<ui::draw::Fill>(command) && !std::holds_alternative<ui::draw::Stroke>(command) &&
        !std::holds_alternative<ui::draw::TextRun>(command) && !std::holds_alternative<ui::draw::Named>(command);
    if (pushes) open.push_back(&command);
  }
  return {};
}

bool isLogo(const ui::DrawCommand& c) { return std::holds_alternative<ui::draw::Named>(c); }

std::function<bool(const ui::DrawCommand&)> filledWith(ui::Color color) {
  return [color](const ui::DrawCommand& c) {
    const auto* fill = std::get_if<ui::draw::Fill>(&c);
    return fill && fill->color == color;
  };
}

TEST(AgentLogoTileTest, ShowsTheFoundLogoOrElseATerminalSymbolAtTheSizesGlyphSize) {
  struct Case {
    AgentSource source;
    AgentLogoTileSize size;
    std::optional<std::string> logo;
    ui::Size drawn;
    double glyph;  // the symbol's size; 0 for an image
  };
  const std::vector<Case> cases = {
      {AgentSource::claudeCode, AgentLogoTileSize::regular, "Images/service-logo-dev-claude.png", {34.5, 34.5}, 0},
      {AgentSource::hermes, AgentLogoTileSize::large, "Images/service-logo-hermes.png", {40, 40}, 0},
      {AgentSource::claudeCode, AgentLogoTileSize::regular, std::nullopt, {}, 13.5},
      {AgentSource::unknown, AgentLogoTileSize::small, std::nullopt, {}, 10.8},
      {AgentSource::codex, AgentLogoTileSize::footer, std::nullopt, {}, 9.9},
      {AgentSource::openCode, AgentLogoTileSize::large, std::nullopt, {}, 18},
  };
  for (const Case& c : cases) {
    const ui::DisplayList list = drawing({c.source, c.size, false, false, c.logo});
    const auto& shown = std::get<ui::draw::Named>(*std::find_if(list.commands.begin(), list.commands.end(), isLogo));
    const std::string name = c.logo.value_or("terminal");
    EXPECT_EQ(shown.name, name);
    EXPECT_EQ(shown.symbol, !c.logo) << name;
    const ui::Point centre{shown.rect.x + shown.rect.width / 2, shown.rect.y + shown.rect.height / 2};
    EXPECT_EQ(centre, (ui::Point{50, 50})) << name << " is centred in the tile";
    if (c.logo) {
      EXPECT_EQ(shown.rect.size(), c.drawn) << name;
    } else {
      EXPECT_EQ(shown.font.size, c.glyph) << name;
      EXPECT_EQ(shown.font.weight, ui::FontWeight::semibold) << name;
      EXPECT_EQ(shown.color, WindowColor::ink) << name;
    }
  }
}

TEST(AgentLogoTileTest, ADimmedTileIsGreyAndFadedUnderItsFullColourAttentionDot) {
  struct Case {
    std::string name;
    AgentSource source;
    bool dimmed;
    std::optional<std::string> logo;
    bool logoInverted;
  };
  const std::vector<Case> cases = {
      {"Claude Code", AgentSource::claudeCode, false, "Images/service-logo-dev-claude.png", false},
      {"dimmed Claude Code", AgentSource::claudeCode, true, "Images/service-logo-dev-claude.png", false},
      {"Kimi Code", AgentSource::kimiCode, false, "Images/service-logo-kimi-code.png", false},
      {"dimmed Kimi Code", AgentSource::kimiCode, true, "Images/service-logo-kimi-code.png", true},
      {"dimmed OpenCode's symbol", AgentSource::openCode, true, std::nullopt, true},
      {"dimmed unknown agent", AgentSource::unknown, true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const ui::DisplayList list = drawing({c.source, AgentLogoTileSize::regular, c.dimmed, true, c.logo});
    const double grey = c.dimmed ? 1 : 0;
    const double opacity = c.dimmed ? 0.3 : 1;
    const Drawn logo = drawnAs(list, isLogo);
    ASSERT_TRUE(logo.found) << c.name;
    EXPECT_EQ(logo.grey, grey) << c.name;
    EXPECT_EQ(logo.inverted, c.logoInverted) << c.name;
    EXPECT_EQ(logo.opacity, opacity) << c.name;
    const Drawn tile = drawnAs(list, filledWith(WindowColor::white));
    EXPECT_EQ(tile.grey, grey) << c.name;
    EXPECT_FALSE(tile.inverted) << c.name << ": only the logo is inverted";
    EXPECT_EQ(tile.opacity, opacity) << c.name;
    const Drawn dot = drawnAs(list, filledWith(WindowColor::pink));
    ASSERT_TRUE(dot.found) << c.name;
    EXPECT_EQ(dot.grey, 0) << c.name;
    EXPECT_FALSE(dot.inverted) << c.name;
    EXPECT_EQ(dot.opacity, 1) << c.name;
  }
}

}  // namespace
}  // namespace tovix::dashboard

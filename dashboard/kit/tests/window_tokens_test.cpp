#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_layout.h"

namespace tovix::dashboard {
namespace {

// "#RRGGBB" of a colour, to compare the tokens with the design's hex codes.
std::string hex(const ui::Color& color) {
  auto byte = [](double component) { return static_cast<int>(std::lround(component * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.red), byte(color.green), byte(color.blue));
  return text;
}

struct NamedColor {
  const char* name;
  ui::Color color;
  const char* hex;
  double opacity = 1;
};

void expectColors(const std::initializer_list<NamedColor>& colors) {
  for (const auto& [name, color, expectedHex, opacity] : colors) {
    EXPECT_EQ(hex(color), expectedHex) << name;
    EXPECT_EQ(color.opacity, opacity) << name;
  }
}

TEST(DashboardTokens, WindowColorsMatchTheDesign) {
  expectColors({
      {"ink", WindowColor::ink, "#0B0B0B"},
      {"raised", WindowColor::raised, "#1F1E1C"},
      {"onInk", WindowColor::onInk, "#B8B3AF"},
      {"muted", WindowColor::muted, "#686460"},
      {"border", WindowColor::border, "#E5E2DF"},
      {"chip", WindowColor::chip, "#F7F6F5"},
      {"white", WindowColor::white, "#FFFFFF"},
      {"paper", WindowColor::paper, "#FDFDFD"},
      {"stageEdge", WindowColor::stageEdge, "#EDEAE7"},
      {"nightStage", WindowColor::nightStage, "#0A0A09"},
      {"orange", WindowColor::orange, "#F95D02"},
      {"lip", WindowColor::lip, "#B74308"},
      {"orangeLit", WindowColor::orangeLit, "#FF8540"},
      {"tint", WindowColor::tint, "#FFF0E6"},
      {"pink", WindowColor::pink, "#C94B8C"},
      {"pinkTag", WindowColor::pinkTag, "#F8D8E9"},
      {"pinkTagInk", WindowColor::pinkTagInk, "#8E2F60"},
      {"inkLip", WindowColor::inkLip, "#292725"},
      {"popoverEdge", WindowColor::popoverEdge, "#D9D5D1"},
      {"danger", WindowColor::danger, "#B12B35"},
      {"dangerLip", WindowColor::dangerLip, "#7C1D25"},
      {"scrim", WindowColor::scrim, "#0B0B0B", 0.32},
      {"errorDash", WindowColor::errorDash, "#CFCAC5"},
  });
  EXPECT_EQ(WindowColor::scrim, WindowColor::ink.withOpacity(0.32));
}

TEST(DashboardTokens, OverlayPalettesMatchTheDesign) {
  expectColors({
      {"orangePrimary", BrandPalette::orangePrimary, "#F95D02"},
      {"orangeHover", BrandPalette::orangeHover, "#EC3023"},
      {"orangeShadow", BrandPalette::orangeShadow, "#B74308"},
      {"tovixPink", BrandPalette::tovixPink, "#C94B8C"},
      {"destructiveRed", BrandPalette::destructiveRed, "#C2362A"},
      {"successGreen", BrandPalette::successGreen, "#62C83E"},
      {"warningYellow", BrandPalette::warningYellow, "#FFB01F"},
      {"infoTeal", BrandPalette::infoTeal, "#0FB5B5"},
      {"surfaceCard", BrandPalette::surfaceCard, "#FFFDF8"},
      {"hakubai", BrandPalette::hakubai, "#F5EFE4"},
      {"overlayInk", BrandPalette::overlayInk, "#161410"},
      {"textPrimary", BrandPalette::textPrimary, "#1A1A1A"},
      {"textMuted", BrandPalette::textMuted, "#6E6C63"},
      {"border", BrandPalette::border, "#E5E3DC"},
      {"chip", BrandPalette::chip, "#F2F1EC"},
      {"ceremony panel", CeremonyPalette::panel, "#0B0B0B"},
      {"ceremony backdrop", CeremonyPalette::backdrop, "#1A1A1A"},
      {"ceremony border", CeremonyPalette::border, "#FFFFFF", 0.10},
      {"ceremony borderStrong", CeremonyPalette::borderStrong, "#FFFFFF", 0.14},
      {"ceremony textPrimary", CeremonyPalette::textPrimary, "#FFFFFF"},
      {"ceremony textMuted", CeremonyPalette::textMuted, "#FFFFFF", 0.72},
      {"ceremony textFinePrint", CeremonyPalette::textFinePrint, "#FFFFFF", 0.45},
      {"ceremony accent", CeremonyPalette::accent, "#F95D02"},
      {"ceremony warmGlow", CeremonyPalette::warmGlow, "#F95D02", 0.55},
  });
  EXPECT_EQ(BrandPalette::orangePrimary, WindowColor::orange);
  EXPECT_EQ(BrandPalette::orangeShadow, WindowColor::lip);
  EXPECT_EQ(BrandPalette::tovixPink, WindowColor::pink);
}

TEST(DashboardTokens, CompactStageLeavesRoomForTheUpdateBanner) {
  EXPECT_EQ(WindowLayout::compactStageHeight, 264);
  EXPECT_EQ(WindowLayout::defaultSize, (ui::Size{1200, 760}));
  EXPECT_EQ(WindowLayout::minimumSize, (ui::Size{1080, 700}));
}

}  // namespace
}  // namespace tovix::dashboard

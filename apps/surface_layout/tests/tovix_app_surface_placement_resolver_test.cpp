#include "apps/surface_layout/tovix_app_surface_placement_resolver.h"

#include <gtest/gtest.h>

#include <limits>

#include "apps/surface_layout/testing/surface_rect_printer.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using Rect = TovixAppSurfaceRect;
using Resolver = TovixAppSurfacePlacementResolver;
using nlohmann::json;

const Rect kScreen{0, 0, 1440, 900};

TovixAppSurfaceDeclaration declaration(const std::string& presentation) {
  return surfaceDeclarationFromJson(json::parse(R"({"presentation": )" + presentation + "}"));
}

TEST(TovixAppSurfacePlacementResolverTest, PlacesInsideTheScreenByPreferenceFlipAndClamp) {
  struct Case {
    const char* name;
    const char* presentation;
    std::optional<Rect> mascot;
    Rect screen;
    Rect frame;
    const char* side;
    const char* align;
  };
  const Case cases[] = {
      // Default mascot square (1200, 60, 180): "top" leaves the screen, the fallback takes the left.
      {"default mascot", "null", std::nullopt, kScreen, {836, 30, 360, 240}, "left", "center"},
      {"top-start", R"({"preset": "panel", "place": {"side": "top", "align": "start"}})", Rect{400, 300, 100, 100},
       kScreen, {400, 404, 360, 240}, "top", "start"},
      {"top-start with offset", R"({"place": {"side": "top", "align": "start"}, "offset": {"main": 0, "cross": -10}})",
       Rect{400, 300, 100, 100}, kScreen, {390, 400, 360, 240}, "top", "start"},
      {"left-start", R"({"place": {"side": "left", "align": "start"}})", Rect{400, 300, 100, 100}, kScreen,
       {36, 160, 360, 240}, "left", "start"},
      {"centred offset", R"({"preset": "space", "offset": {"x": 20, "y": -8, "cross": 99}})", Rect{400, 300, 100, 100},
       kScreen, {290, 222, 360, 240}, "over", "center"},
      {"side offset ignores x", R"({"place": {"side": "bottom"}, "offset": {"x": 50}})", Rect{400, 500, 100, 100},
       kScreen, {270, 256, 360, 240}, "bottom", "center"},
      {"beside flips to the horizontal side", R"({"place": {"side": "top"}})", Rect{600, 700, 100, 100}, kScreen,
       {704, 630, 360, 240}, "right", "center"},
      {"over kind flips to the opposite", R"({"preset": "space", "place": {"side": "top"}})",
       Rect{600, 700, 100, 100}, kScreen, {470, 456, 360, 240}, "bottom", "center"},
      {"right-end flips keeping its alignment",
       R"({"place": {"side": "right", "align": "end"}, "size": {"maxWidth": 400, "maxHeight": 400}})",
       Rect{600, 50, 100, 100}, Rect{0, 0, 1000, 500}, {196, 50, 400, 400}, "left", "end"},
      {"covering surface is clamped", R"({"preset": "space"})", Rect{0, 0, 100, 100}, kScreen, {12, 12, 360, 240},
       "over", "center"},
      {"centred decoration keeps its frame", R"({"preset": "decoration"})", Rect{0, 0, 100, 100}, kScreen,
       {-130, -70, 360, 240}, "over", "center"},
      // Nothing fits: flipped to the bottom, then clamped and centred across the too narrow screen.
      {"too wide is centred", R"({"place": {"side": "top"}, "size": {"maxWidth": 760}})", Rect{100, 100, 50, 50},
       Rect{0, 0, 700, 900}, {-30, 12, 760, 240}, "bottom", "center"},
  };
  for (const auto& c : cases) {
    const auto placement = Resolver::resolve(declaration(c.presentation), c.mascot, c.screen);
    EXPECT_EQ(placement.frame, c.frame) << c.name;
    EXPECT_EQ(placement.geometry.frame, placement.frame) << c.name;
    EXPECT_EQ(placement.geometry.side, c.side) << c.name;
    EXPECT_EQ(placement.geometry.align, c.align) << c.name;
    EXPECT_EQ(placement.geometry.screen, c.screen) << c.name;
  }
}

TEST(TovixAppSurfacePlacementResolverTest, AutomaticSideFollowsRoomAndTheLargerPartOfTheScreen) {
  // Near the top with room below and to the right: a left-half mascot tries top, right, left, bottom.
  EXPECT_EQ(Resolver::resolve(declaration(R"({"place": {"side": "auto"}})"), Rect{300, 580, 100, 300}, kScreen)
                .geometry.side,
            "right");
  // At the exact middle the right comes first.
  EXPECT_EQ(Resolver::resolve(declaration(R"({"size": {"maxHeight": 300}})"), Rect{670, 500, 100, 100}, kScreen)
                .geometry.side,
            "right");
  // No side has the room it needs (size + 4): the most room wins, "top" first on a tie.
  const auto squeezed = declaration(R"({"size": {"maxWidth": 288, "maxHeight": 288}, "offset": {"main": 0}})");
  EXPECT_EQ(Resolver::resolve(squeezed, Rect{300, 302, 200, 200}, Rect{0, 0, 800, 800}).geometry.side, "bottom");
  EXPECT_EQ(Resolver::resolve(squeezed, Rect{300, 300, 200, 200}, Rect{0, 0, 800, 800}).geometry.side, "top");
}

TEST(TovixAppSurfacePlacementResolverTest, GeometryRecordsAnchorTrackPriorityAndReason) {
  const auto head = Resolver::resolve(
      surfaceDeclarationFromJson(json::parse(R"({"attention": {"priority": 250},
          "presentation": {"preset": "notice", "anchor": {"part": "head"}, "place": {"side": "top", "align": "end"},
                           "track": "detach"}})")),
      Rect{400, 300, 100, 100}, kScreen);
  EXPECT_EQ(head.geometry.anchor, "mascot.head");
  EXPECT_EQ(head.geometry.anchorRect, (Rect{425, 366, 50, 22}));
  EXPECT_EQ(head.frame, (Rect{140, 404, 360, 240}));  // beside surfaces are placed against the whole mascot
  EXPECT_EQ(head.geometry.track, "detach");
  EXPECT_EQ(head.geometry.priority, 100);
  EXPECT_EQ(head.geometry.debugReasons, std::vector<std::string>{"resolved:top-end"});
  EXPECT_TRUE(head.geometry.visible);
  EXPECT_EQ(head.geometry.stackIndex, 0);

  const auto centre = Resolver::resolve(declaration(R"({"preset": "decoration"})"), Rect{400, 300, 100, 100}, kScreen);
  EXPECT_EQ(centre.geometry.anchor, "mascot.center");
  EXPECT_EQ(centre.geometry.anchorRect, (Rect{450, 350, 0, 0}));
  EXPECT_EQ(centre.geometry.track, "follow");

  EXPECT_EQ(Resolver::boundedPriority(-3), 0);
  EXPECT_EQ(Resolver::boundedPriority(std::numeric_limits<double>::quiet_NaN()), 40);
  EXPECT_EQ(Resolver::boundedPriority(std::nullopt), 40);
}

TEST(TovixAppSurfacePlacementResolverTest, SizesAndClamps) {
  EXPECT_EQ(Resolver::surfaceSize(declaration("null")), (TovixSurfaceContentSize{360, 240}));
  EXPECT_EQ(Resolver::surfaceSize(declaration(R"({"size": {"maxWidth": 0.5}})")), (TovixSurfaceContentSize{1, 240}));
  EXPECT_EQ(Resolver::surfaceSize(declaration(R"({"size": {"maxWidth": 5000, "maxHeight": 100}})")),
            (TovixSurfaceContentSize{760, 100}));
  EXPECT_EQ(Resolver::clamp({0, 0, 400, 10}, {100, 0, 300, 100}), (Rect{50, 0, 400, 10}));
  EXPECT_EQ(Resolver::clamp({500, -5, 50, 10}, {100, 0, 300, 100}), (Rect{350, 0, 50, 10}));
}

TEST(TovixAppSurfacePlacementResolverTest, DocksWhereTheHeadsUpLayoutSays) {
  const TovixSurfaceDockLayoutPolicy layout = [](const Rect& mascot, const std::optional<Rect>&,
                                                 TovixSurfaceContentSize size, const Rect&) {
    return std::optional<TovixSurfaceDockLayout>({{mascot.maxX() + 4, mascot.minY(), size.width, size.height},
                                                   TovixAppSurfaceSide::right});
  };
  const auto docked =
      Resolver::dockPlacement(declaration("null"), {100, 100, 50, 50}, std::nullopt, {300, 200}, kScreen, layout);
  ASSERT_TRUE(docked);
  EXPECT_EQ(docked->frame, (Rect{154, 100, 300, 200}));
  EXPECT_EQ(docked->geometry.anchorRect, (Rect{100, 100, 50, 50}));
  EXPECT_EQ(docked->geometry.side, "right");
  EXPECT_EQ(docked->geometry.debugReasons, (std::vector<std::string>{"dock:hud", "side:right"}));
  EXPECT_FALSE(Resolver::dockPlacement(declaration("null"), {}, std::nullopt, {300, 200}, kScreen, nullptr));
}

TEST(TovixAppSurfacePlacementResolverTest, GeometryJsonNeedsEveryKeyButTheReason) {
  auto geometry = Resolver::resolve(declaration("null"), Rect{400, 300, 100, 100}, kScreen).geometry;
  EXPECT_EQ(surfaceGeometryFromJson(toJson(geometry)), geometry);
  EXPECT_FALSE(toJson(geometry).contains("visibilityReason"));
  geometry.visible = false;
  geometry.visibilityReason = "mode-preempted";
  geometry.stackIndex = 2;
  EXPECT_EQ(surfaceGeometryFromJson(toJson(geometry)), geometry);
  auto withoutIndex = toJson(geometry);
  withoutIndex.erase("stackIndex");
  EXPECT_THROW(surfaceGeometryFromJson(withoutIndex), platform::DecodingError);
  auto badFrame = toJson(geometry);
  badFrame["frame"]["width"] = "wide";
  EXPECT_THROW(surfaceGeometryFromJson(badFrame), platform::DecodingError);
}

}  // namespace
}  // namespace tovix::apps

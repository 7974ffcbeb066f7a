#include "apps/surface_layout/tovix_surface_layout_engine.h"

#include <gtest/gtest.h>

#include "apps/surface_layout/testing/surface_rect_printer.h"
#include "diagnostics/testing/recording_timeline.h"

namespace tovix::apps {
namespace {

using Rect = TovixAppSurfaceRect;
using Engine = TovixSurfaceLayoutEngine;
using Mode = TovixAppSurfaceAttentionMode;
using Trail = std::vector<std::string>;
using nlohmann::json;

const Rect kLayoutScreen{0, 0, 1440, 900};
const Rect kMascot{600, 300, 100, 100};

TovixSurfaceLayoutRequest request(std::string surface, const std::string& declaration, std::int64_t sequence = 1,
                                  std::optional<std::string> instance = std::nullopt) {
  auto identity = instance ? TovixSurfaceIdentity::instance("app", std::move(surface), *instance)
                           : TovixSurfaceIdentity::slot("app", std::move(surface));
  return {.lifecycleIdentity = {std::move(identity), "p" + std::to_string(sequence)},
          .declaration = surfaceDeclarationFromJson(json::parse(declaration)),
          .sequence = sequence,
          .createdAt = static_cast<double>(sequence),
          .updatedAt = 100};
}

TovixSurfaceParticipant host(std::string id, Mode mode, double priority, Rect frame) {
  return TovixSurfaceParticipant({.id = std::move(id), .frame = frame, .priority = priority, .mode = mode});
}

// Above the mascot, else nothing: enough of the overlay's heads-up layout to dock.
std::optional<TovixSurfaceDockLayout> dockAbove(const Rect& mascot, const std::optional<Rect>&,
                                                TovixSurfaceContentSize size, const Rect&) {
  return TovixSurfaceDockLayout{{mascot.midX() - size.width / 2, mascot.maxY() + 4, size.width, size.height},
                                TovixAppSurfaceSide::top};
}

TovixSurfaceLayoutEnvironment environment(std::vector<TovixSurfaceParticipant> hosts = {}) {
  return {.mascotFrame = kMascot,
          .screenFrame = kLayoutScreen,
          .hostParticipants = std::move(hosts),
          .dockLayout = dockAbove};
}

TEST(TovixSurfaceLayoutEngineTest, WithoutRequestsOnlyHostsAreJudged) {
  const auto result = Engine::resolve({}, environment({host("host.a", Mode::exclusive, 50, {0, 0, 100, 100}),
                                                       host("host.b", Mode::interrupt, 50, {50, 50, 100, 100})}));
  EXPECT_TRUE(result.decisions.empty());
  ASSERT_EQ(result.surfaceDecisions.size(), 2u);
  EXPECT_EQ(result.surfaceDecisions[0].visibilityReason, "mode-preempted");
  EXPECT_EQ(result.surfaceDecisions[0].blockerId, "host.b");
  EXPECT_TRUE(result.surfaceDecisions[1].isVisible);
}

TEST(TovixSurfaceLayoutEngineTest, StartsDockedResolvedOrOnTheSharedCanvas) {
  const auto docked = Engine::resolve({request("panel", "{}")}, environment()).decisions.at(0);
  EXPECT_EQ(docked.frame, (Rect{470, 404, 360, 240}));
  EXPECT_EQ(docked.geometry.debugReasons, (Trail{"resolved:top", "archetype:panel", "dock:hud"}));
  EXPECT_TRUE(docked.isVisible);

  for (const auto* noDock : {R"({"presentation": {"track": "detach"}})",
                             R"({"presentation": {"preset": "panel", "place": {"side": "left"}}})"}) {
    const auto decision = Engine::resolve({request("panel", noDock)}, environment()).decisions.at(0);
    EXPECT_EQ(std::count(decision.geometry.debugReasons.begin(), decision.geometry.debugReasons.end(), "dock:hud"), 0)
        << noDock;
  }
  auto noMascot = environment();
  noMascot.mascotFrame.reset();
  EXPECT_EQ(Engine::resolve({request("panel", "{}")}, noMascot).decisions.at(0).geometry.debugReasons.size(), 2u);

  const auto space = Engine::resolve({request("space", R"({"presentation": {"preset": "space"}})")},
                                     {.mascotFrame = Rect{600, 300, 180, 180}, .screenFrame = kLayoutScreen})
                         .decisions.at(0);
  EXPECT_EQ(space.frame, (Rect{496, 196, 388, 388}));
  EXPECT_EQ(space.requestedFrame, space.frame);
  EXPECT_EQ(space.geometry.debugReasons.back(), "host:shared-space-canvas");

  auto withWindow = environment();
  withWindow.mascotWindowFrame = Rect{500, 200, 300, 300};
  const auto decoration =
      Engine::resolve({request("glow", R"({"presentation": {"preset": "decoration", "size": {"maxWidth": 100,
          "maxHeight": 100}}})")}, withWindow).decisions.at(0);
  EXPECT_EQ(decoration.frame, (Rect{600, 300, 100, 100}));
  EXPECT_EQ(decoration.geometry.debugReasons, (Trail{"resolved:over", "archetype:decoration", "anchor:video_canvas"}));
}

TEST(TovixSurfaceLayoutEngineTest, MovesAwayFromOutrankingParticipantsOnly) {
  const auto card = host("host.interaction-request", Mode::interrupt, 85, {500, 500, 300, 100});
  const auto panel = request("panel", R"({"presentation": {"preset": "panel", "place": {"side": "top"}}})");
  const auto moved = Engine::resolve({panel}, environment({card})).decisions.at(0);
  EXPECT_EQ(moved.frame, (Rect{470, 610, 360, 240}));
  EXPECT_EQ(moved.requestedFrame, (Rect{470, 404, 360, 240}));
  EXPECT_EQ(moved.geometry.debugReasons, (Trail{"resolved:top", "archetype:panel", "avoid:host.interaction-request"}));
  EXPECT_TRUE(moved.isVisible);

  // A lower obstacle is not avoided: the final arbitration hides it instead.
  const auto lower = host("host.toast", Mode::exclusive, 40, {500, 500, 300, 100});
  const auto result = Engine::resolve({panel}, environment({lower}));
  EXPECT_EQ(result.decisions.at(0).frame, (Rect{470, 404, 360, 240}));
  EXPECT_EQ(result.surfaceDecisions.at(0).visibilityReason, "mode-preempted");
  EXPECT_EQ(result.surfaceDecisions.at(0).blockerId, "app:panel");

  // A panel that cannot escape a card reaching the top of the screen is unavailable.
  const auto tall = host("host.interaction-request", Mode::interrupt, 85, {400, 400, 500, 488});
  const auto blocked = Engine::resolve({panel}, environment({tall})).decisions.at(0);
  EXPECT_FALSE(blocked.isVisible);
  EXPECT_EQ(blocked.visibilityReason, "placement-unavailable");
  EXPECT_EQ(blocked.frame, (Rect{470, 648, 360, 240}));
  EXPECT_EQ(blocked.geometry.debugReasons,
            (Trail{"resolved:top", "archetype:panel", "avoid:host.interaction-request", "placement:clamped",
                   "avoid:host.interaction-request", "placement:clamped", "placement:blocked",
                   "layout:placement-unavailable", "arbiter:placement-unavailable"}));
}

TEST(TovixSurfaceLayoutEngineTest, LaysOutLayersInOrderAndRanksWithinALayer) {
  const auto result = Engine::resolve(
      {request("space", R"({"presentation": {"preset": "space"}})", 1),
       request("hud", R"({"presentation": {"preset": "hud", "place": {"side": "bottom"}}})", 2),
       request("low", R"({"presentation": {"preset": "panel", "place": {"side": "left"}}})", 3),
       request("high", R"({"attention": {"priority": 90}, "presentation": {"preset": "panel",
           "place": {"side": "right"}}})", 4),
       request("glow", R"({"presentation": {"preset": "decoration"}})", 5),
       request("notice", R"({"presentation": {"preset": "notice", "place": {"side": "top"}}})", 6)},
      environment());
  std::vector<std::string> order;
  for (const auto& decision : result.decisions) order.push_back(decision.lifecycleIdentity.identity.surfaceId());
  EXPECT_EQ(order, (std::vector<std::string>{"glow", "high", "low", "notice", "hud", "space"}));
  ASSERT_EQ(result.surfaceDecisions.size(), 6u);
  EXPECT_EQ(result.surfaceDecisions[1].participant.id, "app:high");
}

TEST(TovixSurfaceLayoutEngineTest, ASurfaceLargerThanTheScreenIsUnavailable) {
  auto narrow = environment();
  narrow.screenFrame = Rect{0, 0, 500, 900};
  const auto decision =
      Engine::resolve({request("wide", R"({"presentation": {"preset": "panel", "place": {"side": "top"},
          "size": {"maxWidth": 600}}})")}, narrow).decisions.at(0);
  EXPECT_FALSE(decision.isVisible);
  EXPECT_EQ(decision.visibilityReason, "placement-unavailable");
  EXPECT_EQ(decision.frame.x, -50);  // centred across the too narrow screen
  EXPECT_EQ(std::vector<std::string>(decision.geometry.debugReasons.end() - 3, decision.geometry.debugReasons.end()),
            (Trail{"placement:outside-screen", "layout:placement-unavailable", "arbiter:placement-unavailable"}));
}

TEST(TovixSurfaceLayoutEngineTest, StacksNoticesAndSuppressesBeyondTheLimit) {
  std::vector<TovixSurfaceLayoutRequest> notices;
  for (int i = 1; i <= 4; ++i) {
    notices.push_back(request("notice", R"({"presentation": {"preset": "notice", "place": {"side": "top"},
        "size": {"maxHeight": 100}}})", i, "i" + std::to_string(i)));
  }
  const auto result = Engine::resolve(notices, environment());
  ASSERT_EQ(result.decisions.size(), 4u);
  // Newest ranks first (later sequence); the oldest is suppressed.
  const double heights[] = {404, 514, 624};
  for (int i = 0; i < 3; ++i) {
    const auto& decision = result.decisions[i];
    EXPECT_EQ(decision.lifecycleIdentity.identity.instanceId(), "i" + std::to_string(4 - i));
    EXPECT_EQ(decision.frame.y, heights[i]);
    EXPECT_EQ(decision.geometry.stackIndex, i);
    EXPECT_EQ(decision.geometry.debugReasons.back(), "stack:" + std::to_string(i));
    EXPECT_TRUE(decision.isVisible);
  }
  const auto& fourth = result.decisions[3];
  EXPECT_EQ(fourth.frame.y, 404);
  EXPECT_EQ(fourth.geometry.stackIndex, 0);
  EXPECT_EQ(fourth.visibilityReason, "multiplicity-capacity");
  EXPECT_EQ(fourth.geometry.debugReasons,
            (Trail{"resolved:top", "archetype:notice", "cardinality:suppressed", "arbiter:multiplicity-capacity"}));
  EXPECT_EQ(result.surfaceDecisions[3].blockerId, "app:notice:i4");
}

TEST(TovixSurfaceLayoutEngineTest, VisibleSurfacesStayInsideTheInsetScreen) {
  const Rect mascots[] = {{12, 12, 120, 120}, {1308, 12, 120, 120}, {12, 768, 120, 120}, {1308, 768, 120, 120},
                          {660, 400, 120, 120}};
  const char* declarations[] = {
      R"({"presentation": {"preset": "panel"}})",
      R"({"presentation": {"preset": "notice", "place": {"side": "top", "align": "end"}}})",
      R"({"presentation": {"preset": "hud", "place": {"side": "bottom", "align": "start"},
                           "size": {"maxHeight": 60}}})",
      R"({"presentation": {"preset": "panel", "place": {"side": "left"},
                           "size": {"maxWidth": 500, "maxHeight": 400}}})",
      R"({"presentation": {"preset": "panel", "place": {"side": "right", "align": "end"}, "track": "detach"}})",
      R"({"presentation": {"preset": "notice", "place": {"side": "left", "align": "start"}}})",
  };
  const auto bounds = kLayoutScreen.insetBy(12);
  for (const auto& mascot : mascots) {
    for (const auto* declaration : declarations) {
      // Alone every surface shows; beside the stats HUD (which outranks it) a surface pressed into a corner may
      // find no place, but whatever shows stays on the screen.
      for (const bool withStats : {false, true}) {
        auto env = environment();
        env.mascotFrame = mascot;
        if (withStats) {
          env.hostParticipants = {host("host.stats", Mode::background, 70, {mascot.minX(), mascot.maxY(), 120, 30})};
        }
        const auto decision = Engine::resolve({request("s", declaration)}, env).decisions.at(0);
        const auto where = std::string(declaration) + " at " + testing::PrintToString(mascot) + " -> " +
                           testing::PrintToString(decision.frame) +
                           testing::PrintToString(decision.geometry.debugReasons);
        if (!withStats) EXPECT_TRUE(decision.isVisible) << where;
        if (decision.isVisible) EXPECT_TRUE(Engine::frameFits(decision.frame, bounds)) << where;
      }
    }
  }
}

TEST(TovixSurfaceLayoutEngineTest, LogsVerdictChangesOnce) {
  diagnostics::testing::RecordingTimeline timeline;
  std::map<std::string, TovixSurfaceVerdictLogSnapshot> cache;
  const auto card = host("host.interaction-request", Mode::interrupt, 85, {600, 410, 300, 100});
  const auto panel = request("panel", R"({"presentation": {"preset": "panel", "place": {"side": "top"}}})");
  const auto pass = [&](std::vector<TovixSurfaceParticipant> hosts, std::vector<TovixSurfaceLayoutRequest> requests) {
    const auto result = Engine::resolve(requests, environment(std::move(hosts)));
    Engine::logVerdictChanges(result.decisions, result.surfaceDecisions, cache);
    return timeline.records("arbitration.verdict.changed");
  };

  auto events = pass({card}, {panel});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["app_id"], "app");
  EXPECT_EQ(events[0]["surface_presentation_id"], "p1");
  EXPECT_EQ(events[0]["details"]["zone"], "top");
  EXPECT_EQ(events[0]["details"]["click_through"], false);
  EXPECT_TRUE(events[0]["details"]["blocker"].is_null());
  EXPECT_FALSE(events[1].contains("app_id"));
  EXPECT_EQ(events[1]["surface_id"], "host.interaction-request");
  EXPECT_EQ(events[1]["details"]["renderer_surface"], "host.interaction-request");
  EXPECT_EQ(events[1]["details"]["zone"], "panel");
  EXPECT_EQ(cache.at("app:panel").signature, "p1|true||top|");

  EXPECT_EQ(pass({card}, {panel}).size(), 2u);  // same verdicts: nothing new
  auto quieter = card;
  quieter.priority = 99;
  EXPECT_EQ(pass({quieter}, {panel}).size(), 2u);  // priority alone is not logged

  events = pass({}, {panel});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2]["reason"], "removed");
  EXPECT_EQ(events[2]["details"], json::parse(R"({"identity": "host.interaction-request", "visible": false})"));
  EXPECT_FALSE(cache.contains("host.interaction-request"));
}

}  // namespace
}  // namespace tovix::apps

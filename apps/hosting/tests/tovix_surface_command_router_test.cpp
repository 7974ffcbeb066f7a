#include "apps/hosting/tovix_surface_command_router.h"

#include <gtest/gtest.h>

#include "apps/surfaces/tovix_surface_command_timeline.h"
#include "diagnostics/testing/recording_timeline.h"

namespace tovix::apps {
namespace {

using Scope = TovixSurfaceShortcutScope;
using Mode = TovixAppSurfaceAttentionMode;

constexpr auto kCardKeys = TovixSurfaceShortcutPolicy::confirm | TovixSurfaceShortcutPolicy::exit |
                           TovixSurfaceShortcutPolicy::cardShortcuts;

TovixSurfaceDefinition hostDefinition(const std::string& id, Scope scope) {
  return {id, TovixSurfaceArchetype::panel, TovixSurfaceKeyboardPolicy::focusable, TovixSurfaceCardinality::one(),
          scope, kCardKeys};
}

TovixSurfaceParticipantDecision decision(const std::string& id, Mode mode = Mode::exclusive, double priority = 50,
                                         platform::Date updatedAt = 0, std::int64_t sequence = 0,
                                         bool visible = true) {
  return {.participant = TovixSurfaceParticipant({.id = id,
                                                  .frame = {0, 0, 10, 10},
                                                  .priority = priority,
                                                  .mode = mode,
                                                  .sequence = sequence,
                                                  .updatedAt = updatedAt}),
          .isVisible = visible};
}

TovixSurfaceCommandRoute appRoute(double priority = 40) {
  return {.surfaceID = "break:prompt",
          .lifecycleIdentity = TovixSurfaceLifecycleIdentity{TovixSurfaceIdentity::slot("break", "prompt"), "P1"},
          .exitBehavior = "close",
          .keyboardPolicy = TovixSurfaceKeyboardPolicy::focusable,
          .shortcutScope = Scope::attention,
          .shortcutPolicy = TovixSurfaceShortcutPolicy::exit | TovixSurfaceShortcutPolicy::escapeKey,
          .attentionMode = Mode::background,
          .priority = priority};
}

// The registry as the store fills it, recording the commands each host surface gets.
class TovixSurfaceCommandRouterTest : public ::testing::Test {
 protected:
  TovixSurfaceCommandRouterTest() {
    auto handler = [this](const std::string& id) {
      return [this, id](const TovixSurfaceCommand& command) {
        received.emplace_back(id, command);
        return handlerAnswer;
      };
    };
    registry->add(hostDefinition("host.app-menu", Scope::modal), handler("host.app-menu"));
    registry->add({
        {hostDefinition("host.session-switcher", Scope::modal), handler("host.session-switcher")},
        {hostDefinition("host.interaction-request", Scope::modal), handler("host.interaction-request")},
        {hostDefinition("host.toast", Scope::visible), handler("host.toast")},
    });
  }

  std::vector<std::string> eventNames() {
    timeline.timeline().flush();
    std::vector<std::string> names;
    for (const auto& record : timeline.records()) names.push_back(record["event"]);
    return names;
  }

  std::optional<std::string> hostRouteOf(const std::vector<TovixSurfaceParticipantDecision>& decisions) {
    const auto route = registry->route(decisions);
    if (!route) return std::nullopt;
    return route->surfaceID;
  }

  diagnostics::testing::RecordingTimeline timeline;
  std::shared_ptr<TovixSurfaceCommandRegistry> registry = std::make_shared<TovixSurfaceCommandRegistry>();
  std::vector<std::pair<std::string, TovixSurfaceCommand>> received;
  bool handlerAnswer = true;
  std::vector<std::string> exitRequests;
  bool exitAnswer = true;
  std::vector<std::optional<TovixSurfaceCommandRoute>> pushed;
  TovixSurfaceCommandRouter router{[this](const auto& route) { pushed.push_back(route); }, registry,
                                   [this](const std::string& surfaceID) {
                                     exitRequests.push_back(surfaceID);
                                     // The app surface control records its exit itself; nested, it adds nothing.
                                     return TovixSurfaceCommandTimeline::perform("exit", appRoute(),
                                                                                 [this] { return exitAnswer; });
                                   }};
};

TEST_F(TovixSurfaceCommandRouterTest, HostRouteIsTheBestVisibleRegisteredSurface) {
  struct Case {
    const char* name;
    std::vector<TovixSurfaceParticipantDecision> decisions;
    std::optional<std::string> route;
  };
  const std::vector<Case> cases = {
      {"modal card beats the toast whatever the priority",
       {decision("host.toast", Mode::interrupt, 100), decision("host.interaction-request", Mode::coexist, 0)},
       "host.interaction-request"},
      {"two modals: higher mode",
       {decision("host.app-menu", Mode::exclusive, 10), decision("host.interaction-request", Mode::background, 90)},
       "host.app-menu"},
      {"two modals, same mode: higher priority",
       {decision("host.app-menu", Mode::exclusive, 10), decision("host.interaction-request", Mode::exclusive, 90)},
       "host.interaction-request"},
      {"then newer update",
       {decision("host.app-menu", Mode::exclusive, 10, 5),
        decision("host.interaction-request", Mode::exclusive, 10, 4)},
       "host.app-menu"},
      {"then higher sequence",
       {decision("host.app-menu", Mode::exclusive, 10, 5, 1),
        decision("host.interaction-request", Mode::exclusive, 10, 5, 2)},
       "host.interaction-request"},
      {"then the smaller id",
       {decision("host.session-switcher"), decision("host.interaction-request"), decision("host.app-menu")},
       "host.app-menu"},
      {"hidden surfaces never route",
       {decision("host.interaction-request", Mode::exclusive, 50, 0, 0, false), decision("host.toast")},
       "host.toast"},
      {"unregistered surfaces never route", {decision("app:panel", Mode::interrupt, 100)}, std::nullopt},
      {"nothing visible", {decision("host.toast", Mode::exclusive, 50, 0, 0, false)}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hostRouteOf(c.decisions), c.route);
  }
  const auto route = registry->route({decision("host.toast", Mode::exclusive, 30, 7, 3)});
  ASSERT_TRUE(route);
  EXPECT_EQ(*route, (TovixSurfaceCommandRoute{.surfaceID = "host.toast",
                                              .keyboardPolicy = TovixSurfaceKeyboardPolicy::focusable,
                                              .shortcutScope = Scope::visible,
                                              .shortcutPolicy = kCardKeys,
                                              .attentionMode = Mode::exclusive,
                                              .priority = 30,
                                              .updatedAt = 7,
                                              .sequence = 3}));
}

TEST_F(TovixSurfaceCommandRouterTest, CommandsReachEachHostSurfaceOnTheActiveRoute) {
  for (const std::string id : {"host.app-menu", "host.session-switcher", "host.interaction-request", "host.toast"}) {
    SCOPED_TRACE(id);
    router.setHostRoute(registry->route({decision(id)}));
    received.clear();
    EXPECT_TRUE(router.route(TovixSurfaceCommand::select(2)));
    EXPECT_EQ(received, (std::vector{std::pair{id, TovixSurfaceCommand::select(2)}}));
  }
  handlerAnswer = false;
  EXPECT_FALSE(router.route(TovixSurfaceCommand::confirm()));
}

TEST_F(TovixSurfaceCommandRouterTest, AppRouteTakesOnlyExitAndOnlyWhenItWins) {
  router.setAppRoute(appRoute());
  EXPECT_EQ(router.activeRoute(), appRoute());
  EXPECT_TRUE(router.route(TovixSurfaceCommand::exit()));
  EXPECT_FALSE(router.route(TovixSurfaceCommand::confirm()));
  EXPECT_EQ(exitRequests, std::vector<std::string>{"break:prompt"});
  exitAnswer = false;
  EXPECT_FALSE(router.route(TovixSurfaceCommand::exit()));

  // Any host route has a higher scope than an app's attention route: Escape goes to the toast.
  router.setHostRoute(registry->route({decision("host.toast", Mode::coexist, 0)}));
  EXPECT_EQ(router.activeRoute()->surfaceID, "host.toast");
  EXPECT_TRUE(router.route(TovixSurfaceCommand::exit()));
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(exitRequests.size(), 2u);
}

TEST_F(TovixSurfaceCommandRouterTest, EqualRoutesGoToTheSmallerIdAndFullTiesKeepTheHost) {
  auto host = appRoute();
  host.surfaceID = "host.x";
  host.lifecycleIdentity.reset();
  router.setHostRoute(host);
  auto app = appRoute();
  app.surfaceID = "a:b";
  router.setAppRoute(app);
  EXPECT_EQ(router.activeRoute()->surfaceID, "a:b");
  app.surfaceID = "host.x";
  router.setAppRoute(app);
  EXPECT_EQ(router.activeRoute(), host);
  app.surfaceID = "z:z";
  app.priority = 41;
  router.setAppRoute(app);
  EXPECT_EQ(router.activeRoute()->surfaceID, "z:z");
}

TEST_F(TovixSurfaceCommandRouterTest, EveryRouteChangeIsPushedEvenWhenUnchanged) {
  router.setAppRoute(appRoute());
  router.setAppRoute(appRoute());
  router.setHostRoute(std::nullopt);
  router.setAppRoute(std::nullopt);
  EXPECT_EQ(pushed, (std::vector<std::optional<TovixSurfaceCommandRoute>>{appRoute(), appRoute(), appRoute(),
                                                                          std::nullopt}));
}

TEST_F(TovixSurfaceCommandRouterTest, RecordsEachCommandOnceAndNestedExitsNotAtAll) {
  EXPECT_FALSE(router.route(TovixSurfaceCommand::next()));
  router.setAppRoute(appRoute());
  EXPECT_TRUE(router.route(TovixSurfaceCommand::exit()));
  EXPECT_TRUE(router.route(TovixSurfaceCommand::select(3), "host.toast"));
  EXPECT_FALSE(router.route(TovixSurfaceCommand::select(3), "host.unknown"));
  EXPECT_EQ(eventNames(), (std::vector<std::string>{
                              "command.received", "command.passed_through",                      // no route
                              "command.received", "command.routed", "command.handled",           // app exit
                              "command.received", "command.routed", "command.handled",           // focused toast
                              "command.received", "command.routed", "command.unhandled",         // unregistered
                          }));
  const auto records = timeline.records();
  EXPECT_EQ(records[5]["details"]["command"], "select_3");
  EXPECT_EQ(records[5]["details"]["route_surface"], "host.toast");
  EXPECT_EQ(records[5]["details"]["shortcut_scope"], "focused");
  EXPECT_FALSE(records[5].contains("app_id"));
  EXPECT_EQ(records[2]["app_id"], "break");
  EXPECT_EQ(received, (std::vector{std::pair{std::string("host.toast"), TovixSurfaceCommand::select(3)}}));
}

TEST(TovixSurfaceCommandRegistry, RefusesScopeNoneAndDuplicateIds) {
  TovixSurfaceCommandRegistry registry;
  const TovixSurfaceDefinition unscoped{"host.quiet", TovixSurfaceArchetype::notice,
                                        TovixSurfaceKeyboardPolicy::passive, TovixSurfaceCardinality::one(),
                                        Scope::none, {}};
  EXPECT_THROW(registry.add(unscoped, [](const auto&) { return true; }), std::invalid_argument);
  registry.add(hostDefinition("host.toast", Scope::visible), [](const auto&) { return true; });
  EXPECT_THROW(registry.add(hostDefinition("host.toast", Scope::modal), [](const auto&) { return true; }),
               std::invalid_argument);
}

TEST(TovixSurfaceCommandTimelineName, NamesSelectWithItsIndex) {
  EXPECT_EQ(timelineName(TovixSurfaceCommand::select(0)), "select_0");
  EXPECT_EQ(timelineName(TovixSurfaceCommand::select(12)), "select_12");
  EXPECT_EQ(timelineName(TovixSurfaceCommand::collapse()), "collapse");
}

}  // namespace
}  // namespace tovix::apps

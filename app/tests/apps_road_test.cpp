#include <memory>
#include <string>
#include <vector>

#include "app/tests/app_road_fixture.h"
#include "apps/runtime/testing/test_app.h"
#include "apps/surface_layout/tovix_surface_participant.h"

namespace tovix::app {
namespace {

using Visibility = apps::TovixSurfaceDecisionStore::Visibility;

std::string permissionRequest(const std::string& sessionId, const std::string& command) {
  return R"({"hook_event_name":"PermissionRequest","session_id":")" + sessionId +
         R"(","tool_name":"Bash","tool_input":{"command":")" + command + R"("}})";
}

// The running application with one built-in app that listens to Claude Code's
// hooks and hands what the agent waits for to the control layer, and the
// overlay stood in for by a mascot frame and the control layer's host
// elements at a frame beside it.
class AppsRoad : public AppRoadFixture {
 protected:
  AppsRoad() {
    apps::TovixAppManifest manifest;
    manifest.subscriptions = {{.kind = apps::TovixAppSubscription::Kind::connectorEvent, .target = "claude-code-hooks"},
                              {.kind = apps::TovixAppSubscription::Kind::connectorInteraction,
                               .target = "claude-code-hooks"}};
    app = std::make_shared<apps::testing::TestApp>("claude-watch", manifest);
    services().manager().registerApp(app);
    services().start();

    auto& control = *runtime->control();
    services().surfaceCoordinator().connectOverlayRuntime(
        {.mascotFrame = [] { return apps::TovixAppSurfaceRect{1000, 600, 120, 120}; },
         .hostParticipants =
             [&control] {
               std::vector<apps::TovixSurfaceParticipant> participants;
               for (const auto& participation : control.interactionSurface().surfaceParticipations())
                 participants.push_back(
                     apps::TovixSurfaceParticipant::hosted(participation, {700, 560, 280, 160}));
               return participants;
             }});
  }

  AppsServices& services() { return *runtime->apps(); }
  Visibility requestCards() {
    services().surfaceCoordinator().reconcile("test");
    return services().surfaceDecisions().visibility("host.interaction-request");
  }
  std::size_t openRequests() { return runtime->notificationStore()->activeRequestDisplays().size(); }

  std::shared_ptr<apps::testing::TestApp> app;
};

TEST_F(AppsRoad, AgentEventsAndRequestsReachTheAppAndItsCardsShowInOneQueuedParticipation) {
  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"s1","prompt":"hi"})").exitCode,
            0);
  EXPECT_EQ(app->calls, (std::vector<std::string>{"start", "event claude-code-hooks UserPromptSubmit"}));
  EXPECT_EQ(requestCards().value, Visibility::Case::unknown) << "no card takes part while none is open";

  auto first = startHook("claude-code", permissionRequest("s1", "make a"));
  ASSERT_TRUE(pumpUntil([&] { return openRequests() == 1; }));
  EXPECT_EQ(requestCards().value, Visibility::Case::visible);

  auto second = startHook("claude-code", permissionRequest("s2", "make b"));
  ASSERT_TRUE(pumpUntil([&] { return openRequests() == 2; }));
  EXPECT_EQ(requestCards().value, Visibility::Case::visible);
  EXPECT_EQ(runtime->control()->interactionSurface().activeRequestCards().size(), 2u);
  EXPECT_EQ(services().surfaceDecisions().decisionsById().count("host.interaction-request"), 1u)
      << "both cards share the one queued participation";

  auto& router = runtime->control()->interactionActionRouter();
  for (const auto& display : runtime->notificationStore()->activeRequestDisplays())
    router.decide(display.id, control::PermissionDecision::allow);
  EXPECT_EQ(first->finish(loop).exitCode, 0);
  EXPECT_EQ(second->finish(loop).exitCode, 0);
  EXPECT_TRUE(pumpUntil([&] { return app->interactionsEnded == 2; }));
}

}  // namespace
}  // namespace tovix::app

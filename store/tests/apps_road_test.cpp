#include <memory>
#include <string>
#include <vector>

#include "store/tests/app_road_fixture.h"
#include "store/apps_module.h"
#include "store/app_store_modules.h"
#include "store/built_in_apps.h"
#include "store/mascot_pause.h"
#include "apps/surface_layout/tovix_surface_participant.h"
#include "ui/key_codes.h"

namespace tovix::store {
namespace {

using Visibility = apps::TovixSurfaceDecisionStore::Visibility;

std::string permissionRequest(const std::string& sessionId, const std::string& command) {
  return R"({"hook_event_name":"PermissionRequest","session_id":")" + sessionId +
         R"(","tool_name":"Bash","tool_input":{"command":")" + command + R"("}})";
}

// The running application with its built-in apps, once cards can answer
// requests, and the overlay stood in for by a mascot frame and the control
// layer's host elements at a frame beside it.
class AppsRoad : public AppRoadFixture {
 protected:
  AppsRoad() : AppRoadFixture({.answersInteractions = true}) {
    auto& control = runtime->control();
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

  AppsServices& services() { return runtime->apps(); }
  Visibility requestCards() {
    services().surfaceCoordinator().reconcile("test");
    return services().surfaceDecisions().visibility("host.interaction-request");
  }
  std::size_t openRequests() { return runtime->notificationStore().activeRequestDisplays().size(); }
};

TEST_F(AppsRoad, EveryBuiltInAppRunsAndAnAgentsRequestsShowAsCardsInOneQueuedParticipation) {
  std::vector<std::string> running;
  for (const auto& app : services().manager().runningApps()) running.push_back(app->id());
  EXPECT_EQ(running.size(), 16u);
  EXPECT_EQ(running.front(), "tovix-core");

  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"s1","prompt":"hi"})").exitCode,
            0);
  ASSERT_TRUE(pumpUntil([&] { return session("s1") != nullptr; })) << "the Claude Code app recorded the session";
  EXPECT_EQ(requestCards().value, Visibility::Case::unknown) << "no card takes part while none is open";

  auto first = startHook("claude-code", permissionRequest("s1", "make a"));
  ASSERT_TRUE(pumpUntil([&] { return openRequests() == 1; }));
  EXPECT_EQ(requestCards().value, Visibility::Case::visible);

  auto second = startHook("claude-code", permissionRequest("s2", "make b"));
  ASSERT_TRUE(pumpUntil([&] { return openRequests() == 2; }));
  EXPECT_EQ(requestCards().value, Visibility::Case::visible);
  EXPECT_EQ(runtime->control().interactionSurface().activeRequestCards().size(), 2u);
  EXPECT_EQ(services().surfaceDecisions().decisionsById().count("host.interaction-request"), 1u)
      << "both cards share the one queued participation";

  auto& router = runtime->control().interactionActionRouter();
  for (const auto& display : runtime->notificationStore().activeRequestDisplays())
    router.decide(display.id, control::PermissionDecision::allow);
  EXPECT_EQ(first->finish(loop).exitCode, 0);
  EXPECT_EQ(second->finish(loop).exitCode, 0);
  EXPECT_TRUE(pumpUntil([&] { return openRequests() == 0; }));
}

TEST_F(AppsRoad, AnActivatedAppsSurfaceOpensInAKeyPanelAndEscapeReachesTheApp) {
  ASSERT_TRUE(services().activateApp("work-with-me"));
  const auto shown = panels.visiblePanels();
  ASSERT_EQ(shown.size(), 1u);
  auto& panel = *shown[0];
  EXPECT_TRUE(panel.isKey());
  ASSERT_TRUE(panel.content());
  panel.finishAnimation();

  // The app answers Escape with its close action, which hides the panel.
  ASSERT_TRUE(panel.onKeyDown);
  EXPECT_TRUE(panel.onKeyDown(ui::KeyEvent{.keyCode = ui::key::escape}));
  panel.finishAnimation();
  EXPECT_TRUE(panels.visiblePanels().empty());
  EXPECT_FALSE(services().surfacePresenter().keyboardState().focusOwner);
}

TEST_F(AppsRoad, RemindersWaitWhileTheMascotIsPaused) {
  const auto& hold = runtime->modules().get<AppsModule>().builtIns().reminderHold();
  const auto now = loop.clock().now();
  EXPECT_EQ(hold.reminderHold(now), apps::ReminderHoldState::none());
  runtime->mascotPause().markPaused(false);
  EXPECT_EQ(hold.reminderHold(now), apps::ReminderHoldState::paused());
  runtime->mascotPause().markResumed();
  EXPECT_EQ(hold.reminderHold(now), apps::ReminderHoldState::none());
}

}  // namespace
}  // namespace tovix::store

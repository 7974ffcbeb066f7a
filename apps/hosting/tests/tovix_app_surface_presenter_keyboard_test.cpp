#include "apps/hosting/tovix_app_surface_presenter.h"

#include "apps/hosting/tests/presenter_fixture.h"

namespace tovix::apps::testing {
namespace {

using PresenterKeyboard = PresenterTest;
using Focus = TovixAppSurfaceFocusActivation;

const Declared kFocusOnOpen{.keyboard = Keyboard::focusable, .focus = Focus::onOpen};
const Declared kAttention{.escapeWhen = Escape::temporary};

ui::Point centre(const TovixAppSurfaceRect& frame) {
  return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

TEST_F(PresenterKeyboard, FirstReportNamesNoOwnersAndLaterReportsOnlyChanges) {
  presenter->clear("nobody");
  presenter->clear("nobody");

  const auto reports = events("keyboard.ownership.changed");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["source"], "surface-keyboard");
  EXPECT_FALSE(reports[0].contains("app_id"));
  EXPECT_EQ(reports[0]["details"], (nlohmann::json{{"exit_behavior", "pass_through"},
                                                   {"exit_owner", nullptr},
                                                   {"exit_route", nullptr},
                                                   {"focus_kind", nullptr},
                                                   {"focus_owner", nullptr},
                                                   {"visible_surface_count", 0}}));
  EXPECT_TRUE(routes.empty());
}

TEST_F(PresenterKeyboard, ReportsTheEscapeOwnersRouteOncePerChange) {
  show("water", "card", kAttention);
  EXPECT_EQ(routes, (std::vector<std::string>{"water:card"}));
  const auto route = presenter->keyboardState().globalCommandRoute;
  ASSERT_TRUE(route);
  EXPECT_EQ(route->exitBehavior, "close");
  EXPECT_EQ(route->shortcutPolicy.rawValue(), 0x408u);

  coordinator.reconcile("again");
  EXPECT_EQ(routes.size(), 1u);
  presenter->republishGlobalCommandRoute();
  EXPECT_EQ(routes.size(), 2u);

  presenter->hide("water", "card", std::nullopt);
  presenter->clear("water");
  EXPECT_EQ(routes, (std::vector<std::string>{"water:card", "water:card", "none"}));

  const auto reports = events("keyboard.ownership.changed");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["details"]["exit_owner"], "water:card");
  EXPECT_EQ(reports[0]["details"]["exit_route"], "global");
  EXPECT_EQ(reports[0]["details"]["exit_behavior"], "close");
  EXPECT_EQ(reports[0]["details"]["visible_surface_count"], 1);
  EXPECT_EQ(reports[0]["surface_presentation_id"], "P1");
  EXPECT_EQ(reports[1]["details"]["exit_owner"], nullptr);
}

TEST_F(PresenterKeyboard, APointerIntentMovesOrClearsTheAttentionOwner) {
  show("water", "first", kAttention);
  show("water", "second", kAttention);
  EXPECT_EQ(routes.back(), "water:second");
  EXPECT_EQ(plans.back().attentionTarget, TovixSurfaceIdentity::slot("water", "second"));

  presenter->handlePointerIntent(centre(item("water:first").finalFrame));
  EXPECT_EQ(routes.back(), "water:first");

  presenter->handlePointerIntent({5, 5});
  EXPECT_EQ(routes.back(), "none");
  presenter->handlePointerIntent(centre(item("water:second").finalFrame));
  EXPECT_EQ(routes.back(), "water:second");

  presenter->handleExternalSurfaceKeyboardIntent();
  EXPECT_EQ(routes.back(), "none");
}

TEST_F(PresenterKeyboard, APointerIntentOnASurfaceEscapingOnlyWhileFocusedClearsAttention) {
  show("water", "attention", kAttention);
  show("water", "focused", {.escapeWhen = Escape::focused});
  presenter->handlePointerIntent(centre(item("water:focused").finalFrame));
  EXPECT_EQ(routes.back(), "none");
}

TEST_F(PresenterKeyboard, AnAppsActivationGivesItsOnOpenSurfaceKeyboardFocus) {
  show("water", "card", kFocusOnOpen);
  show("water", "later", kFocusOnOpen);

  EXPECT_EQ(presenter->requestKeyboardFocus("water"), TovixSurfaceIdentity::slot("water", "later"));
  ASSERT_NE(panels.keyPanel(), nullptr);
  EXPECT_TRUE(presenter->keyboardState().focusOwner);
  EXPECT_EQ(presenter->keyboardState().focusOwner->identity.storageKey(), "water:later");
  EXPECT_EQ(plans.back().reason, "keyboard_focus_requested");
  EXPECT_EQ(plans.back().focusRequest, (TovixSurfaceFocusRequest{TovixSurfaceIdentity::slot("water", "later"), 1}));
  EXPECT_EQ(events("focus.requested").size(), 1u);
  EXPECT_TRUE(events("focus.request.rejected").empty());
  EXPECT_EQ(events("keyboard.ownership.changed").back()["details"]["focus_kind"], "appKit");

  // A second request for the same surface carries the next revision.
  presenter->requestKeyboardFocus("water");
  EXPECT_EQ(plans.back().focusRequest->revision, 2);
}

TEST_F(PresenterKeyboard, FocusRequestsThatFindNoSurfaceOrAreRefused) {
  show("water", "card", {.keyboard = Keyboard::focusable, .focus = Focus::onInteraction});
  EXPECT_EQ(presenter->requestKeyboardFocus("water"), std::nullopt);
  EXPECT_TRUE(events("focus.requested").empty());

  coverTheScreenWithAToast();
  show("tea", "card", kFocusOnOpen);
  ASSERT_FALSE(item("tea:card").isVisible);
  EXPECT_EQ(presenter->requestKeyboardFocus("tea"), std::nullopt);

  const auto rejected = events("focus.request.rejected");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0]["reason"], "host_did_not_accept_focus");
  EXPECT_EQ(rejected[0]["outcome"], "rejected");
  EXPECT_EQ(rejected[0]["surface_id"], "card");
  EXPECT_EQ(events("focus.requested").size(), 1u);
  EXPECT_EQ(panels.keyPanel(), nullptr);
}

TEST_F(PresenterKeyboard, FollowsTheKeyPanelOfItsHosts) {
  show("water", "card", kFocusOnOpen);
  presenter->requestKeyboardFocus("water");
  EXPECT_TRUE(events("focus.changed").empty());

  loop.runPending();
  auto changes = events("focus.changed");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]["to"], "water:card");
  EXPECT_FALSE(changes[0].contains("from"));
  EXPECT_EQ(changes[0]["outcome"], "success");

  panels.resignKey();
  loop.runPending();
  changes = events("focus.changed");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1]["from"], "water:card");
  EXPECT_FALSE(changes[1].contains("to"));
  EXPECT_EQ(changes[1]["surface_presentation_id"], "P1");
  EXPECT_EQ(presenter->keyboardState().focusOwner, std::nullopt);
}

TEST_F(PresenterKeyboard, IgnoresPanelsItsHostsDoNotOwn) {
  const auto stranger = panels.makePanel({0, 0, 10, 10});
  stranger->setAllowsKeyboardFocus(true);
  stranger->makeKeyAndOrderFront();
  EXPECT_FALSE(loop.hasPending());
}

}  // namespace
}  // namespace tovix::apps::testing

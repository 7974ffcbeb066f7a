#include "apps/hosting/tovix_app_surface_presenter.h"

#include "apps/hosting/tests/presenter_fixture.h"

namespace tovix::apps::testing {
namespace {

using Presenter = PresenterTest;

TEST_F(Presenter, NumbersEachNewPresentationAndAFailedRenderUsesUpItsNumber) {
  EXPECT_EQ(show("water", "card"), "water:card");
  EXPECT_EQ(show("water", "missing", {.view = "test.unregistered"}), std::nullopt);
  EXPECT_EQ(show("water", "other"), "water:other");

  EXPECT_EQ(item("water:card").sequence, 1);
  EXPECT_EQ(item("water:other").sequence, 3);
  EXPECT_EQ(events("surface.failed").size(), 1u);
  EXPECT_EQ(events("surface.request.accepted").size(), 2u);
  EXPECT_EQ(plans.back().reason, "surface_shown");
}

TEST_F(Presenter, RefusesUndeclaredSurfacesAndClassesWithoutHost) {
  EXPECT_EQ(presenter->show(source("water", "card", {}), "elsewhere", std::nullopt, "P1", {}), std::nullopt);
  TovixAppSurfaceDeclaration space = Declared{}.build();
  space.presentation = TovixAppSurfacePresentation{.preset = TovixSurfaceArchetype::space};
  EXPECT_EQ(presenter->show({.appId = "water", .declarations = {{"ring", space}}}, "ring", std::nullopt, "P1", {}),
            std::nullopt);
  EXPECT_TRUE(contents.empty());
  EXPECT_TRUE(events("surface.failed").empty());
}

TEST_F(Presenter, ShowingAPresentedSurfaceAgainUpdatesItInPlace) {
  show("water", "card", {}, "P1");
  const auto mount = item("water:card").mount;
  loop.clock().advance(5);

  Declared focusable{.keyboard = Keyboard::focusable};
  EXPECT_EQ(presenter->show(source("water", "card", focusable), "card", std::nullopt, "P2", {{"level", 3}}),
            "water:card");

  EXPECT_EQ(contents.size(), 1u);
  ASSERT_EQ(contents[0]->props().size(), 2u);
  EXPECT_EQ(contents[0]->props()[1].at("level").intValue(), 3);
  EXPECT_EQ(plans.back().reason, "surface_props_updated");
  EXPECT_EQ(item("water:card").mount, mount);
  EXPECT_EQ(item("water:card").mount->presentationId, "P1");
  EXPECT_EQ(item("water:card").traits.keyboard, Keyboard::focusable);
  EXPECT_EQ(events("surface.request.accepted").size(), 1u);
}

TEST_F(Presenter, SpawnedInstancesAreKeyedApartFromTheSlot) {
  EXPECT_EQ(show("reminders", "prompt", {}, "P1", "7f2c"), "reminders:prompt:7f2c");
  EXPECT_EQ(show("reminders", "prompt", {}, "P2"), "reminders:prompt");

  const auto accepted = events("surface.request.accepted");
  ASSERT_EQ(accepted.size(), 2u);
  EXPECT_EQ(accepted[0]["details"]["request_kind"], "spawn");
  EXPECT_EQ(accepted[0]["surface_instance_id"], "7f2c");
  EXPECT_EQ(accepted[1]["details"]["request_kind"], "show");
  EXPECT_EQ(accepted[1]["details"],
            (nlohmann::json{{"request_kind", "show"}, {"renderer", "native"}, {"archetype", "panel"},
                            {"mode", "exclusive"}, {"priority", 50.0}, {"host", "followed_beside"},
                            {"keyboard", "passive"}, {"pointer", "interactive"}, {"escape", "pass-through"}}));
  EXPECT_EQ(events("surface.readiness.changed").size(), 2u);
}

TEST_F(Presenter, UpdateAndHideAnswerNothingForSurfacesNotPresented) {
  EXPECT_EQ(presenter->update("water", "card", std::nullopt, {}), std::nullopt);
  EXPECT_EQ(presenter->hide("water", "card", std::nullopt), std::nullopt);
  EXPECT_TRUE(plans.empty());
}

TEST_F(Presenter, HidingFadesThePanelOutAndReportsTheCloseWhenTheFadeEnds) {
  show("water", "card");
  ASSERT_EQ(panels.visiblePanels().size(), 1u);
  const auto panel = panels.visiblePanels()[0];
  panel->finishAnimation();

  EXPECT_EQ(presenter->hide("water", "card", std::nullopt), "water:card");
  EXPECT_EQ(plans.back().reason, "surface_hidden");
  EXPECT_TRUE(events("surface.closed").empty());
  EXPECT_EQ(show("water", "card", {}, "P2"), "water:card");

  panel->finishAnimation();
  const auto closed = events("surface.closed");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0]["surface_presentation_id"], "P1");
}

TEST_F(Presenter, ClearTakesDownOnlyTheAppsOwnSurfaces) {
  show("water", "card");
  show("water", "other");
  show("waterfall", "card");

  presenter->clear("water");

  EXPECT_EQ(plans.back().reason, "app_surfaces_cleared");
  ASSERT_EQ(plans.back().items.size(), 1u);
  EXPECT_EQ(plans.back().items[0].mount->identity.storageKey(), "waterfall:card");
  EXPECT_EQ(presenter->hide("waterfall", "card", std::nullopt), "waterfall:card");
  const auto planCount = plans.size();
  presenter->clear("water");
  EXPECT_EQ(plans.size(), planCount);
}

TEST_F(Presenter, CallbacksOfAnEarlierPresentationAreDropped) {
  show("water", "card", {.actions = {"drink"}}, "P1");
  const auto earlier = contents.back()->context;
  presenter->hide("water", "card", std::nullopt);
  show("water", "card", {.actions = {"drink"}}, "P2");
  const auto current = contents.back()->context;

  earlier.sendAction("drink", std::nullopt);
  earlier.close();
  EXPECT_TRUE(calls.empty());

  current.sendAction("drink", std::nullopt);
  current.close();
  EXPECT_EQ(calls, (std::vector<std::string>{"action water:card drink", "dismiss water:card surfaceClose"}));
}

TEST_F(Presenter, EscapeFollowsTheExitCommandElseTheDeclaredEscape) {
  struct Case {
    const char* name;
    Declared declared;
    std::optional<bool> exitCommandAnswer;  // absent: no exit callback
    bool withActionCallbacks;
    std::vector<std::string> calls;
  };
  const Declared close{.escapeWhen = Escape::temporary, .escapeBehavior = Exit::close};
  const Declared snooze{.escapeWhen = Escape::temporary, .escapeBehavior = Exit::action, .escapeAction = "snooze",
                        .actions = {"snooze"}};
  const Declared undeclared{.escapeWhen = Escape::temporary, .escapeBehavior = Exit::action, .escapeAction = "snooze"};
  const std::vector<Case> cases = {
      {"exit command answers", close, true, true, {"exit water:card"}},
      {"close", close, std::nullopt, true, {"dismiss water:card escape"}},
      {"close without dismiss callback", close, std::nullopt, false, {}},
      {"declared action", snooze, std::nullopt, true, {"action water:card snooze"}},
      {"action not among the actions", undeclared, std::nullopt, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    presenter->onExitCommand = nullptr;
    if (c.exitCommandAnswer)
      presenter->onExitCommand = [this, answer = *c.exitCommandAnswer](const TovixSurfaceIdentity& identity) {
        calls.push_back("exit " + identity.storageKey());
        return answer;
      };
    const auto keptAction = presenter->onAction;
    const auto keptDismiss = presenter->onDismissRequested;
    if (!c.withActionCallbacks) presenter->onAction = nullptr, presenter->onDismissRequested = nullptr;
    show("water", "card", c.declared);
    pressEscape(plans.back(), "water:card");
    EXPECT_EQ(calls, c.calls);
    presenter->onAction = keptAction;
    presenter->onDismissRequested = keptDismiss;
    presenter->hide("water", "card", std::nullopt);
  }
}

TEST_F(Presenter, EscapeOfAHiddenPresentationReachesNobody) {
  show("water", "card", {.escapeWhen = Escape::temporary});
  const auto stale = plans.back();
  presenter->hide("water", "card", std::nullopt);
  show("water", "card", {.escapeWhen = Escape::temporary}, "P2");

  pressEscape(stale, "water:card");
  EXPECT_TRUE(calls.empty());
}

TEST_F(Presenter, PassesOnlyChangedGeometryToTheContent) {
  show("water", "card");
  const auto told = contents[0]->geometries.size();
  coordinator.reconcile("again");
  EXPECT_EQ(contents[0]->geometries.size(), told);

  coverTheScreenWithAToast();
  coordinator.reconcile("toast");
  ASSERT_EQ(contents[0]->geometries.size(), told + 1);
  EXPECT_FALSE(contents[0]->geometries.back().visible);
}

}  // namespace
}  // namespace tovix::apps::testing

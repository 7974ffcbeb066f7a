#include "apps/hosting/tovix_surface_keyboard_coordinator.h"

#include <gtest/gtest.h>

#include "apps/hosting/tests/keyboard_snapshot_maker.h"
#include "apps/hosting/tovix_surface_exit_coordinator.h"
#include "apps/hosting/tovix_surface_focus_coordinator.h"

namespace tovix::apps {
namespace {

using Scope = TovixSurfaceShortcutScope;
using Policy = TovixSurfaceKeyboardPolicy;
using Mode = TovixAppSurfaceAttentionMode;
using testing::keyboardSnapshot;

std::optional<std::string> surfaceOf(const std::optional<TovixSurfaceKeyboardSnapshot>& snapshot) {
  if (!snapshot) return std::nullopt;
  return snapshot->identity.surfaceId();
}

TEST(TovixSurfaceKeyboardCoordinator, EmptyListGivesAnEmptyState) {
  EXPECT_EQ(TovixSurfaceKeyboardCoordinator::state({}, std::nullopt), TovixSurfaceKeyboardState{});
}

TEST(TovixSurfaceKeyboardCoordinator, FocusedSurfaceWithKeyFocusOwnsKeysLocallyWithoutGlobalRoute) {
  auto panel = keyboardSnapshot("panel", Scope::focused, Policy::focusable);
  panel.hasKeyboardFocus = true;
  const auto state = TovixSurfaceKeyboardCoordinator::state({panel}, std::nullopt);
  EXPECT_EQ(surfaceOf(state.focusOwner), "panel");
  EXPECT_EQ(state.focusOwnership, TovixSurfaceFocusOwnership::appKit);
  EXPECT_EQ(surfaceOf(state.exitOwner), "panel");
  EXPECT_EQ(state.exitRoute, TovixSurfaceExitRoute::local);
  EXPECT_EQ(state.globalCommandRoute, std::nullopt);
}

TEST(TovixSurfaceKeyboardCoordinator, AttentionOwnerWithoutFocusGetsTheGlobalExitRoute) {
  auto prompt = keyboardSnapshot("prompt", Scope::attention, Policy::focusable);
  prompt.exitDecision = TovixSurfaceExitDecision::action("snooze");
  prompt.priority = 70;
  prompt.sequence = 4;
  const auto state = TovixSurfaceKeyboardCoordinator::state({prompt}, prompt.identity);
  EXPECT_EQ(state.focusOwner, std::nullopt);
  EXPECT_EQ(state.focusOwnership, std::nullopt);
  EXPECT_EQ(state.exitRoute, TovixSurfaceExitRoute::global);
  ASSERT_TRUE(state.globalCommandRoute);
  const auto& route = *state.globalCommandRoute;
  EXPECT_EQ(route.surfaceID, "app:prompt");
  EXPECT_EQ(route.lifecycleIdentity, (TovixSurfaceLifecycleIdentity{prompt.identity, "p-prompt"}));
  EXPECT_EQ(route.exitBehavior, "action:snooze");
  EXPECT_EQ(route.shortcutPolicy.rawValue(), 0x408u);
  EXPECT_EQ(route.shortcutScope, Scope::attention);
  EXPECT_EQ(route.priority, 70);
  EXPECT_EQ(route.sequence, 4);
}

TEST(TovixSurfaceKeyboardCoordinator, ModalSurfaceWithoutFocusOwnsFocusAsModal) {
  auto modal = keyboardSnapshot("modal", Scope::modal, Policy::modal);
  modal.presentationId.reset();
  const auto state = TovixSurfaceKeyboardCoordinator::state({modal}, std::nullopt);
  EXPECT_EQ(state.focusOwnership, TovixSurfaceFocusOwnership::modal);
  ASSERT_TRUE(state.globalCommandRoute);
  EXPECT_EQ(state.globalCommandRoute->lifecycleIdentity, std::nullopt);
  EXPECT_EQ(state.globalCommandRoute->exitBehavior, "close");
}

// Which surface the focus and exit choosers pick among two, a and b.
struct ChooserCase {
  const char* name;
  TovixSurfaceKeyboardSnapshot a;
  TovixSurfaceKeyboardSnapshot b;
  bool attentionOnA;
  std::optional<std::string> focusTarget;
  std::optional<std::string> exitTarget;
};

TovixSurfaceKeyboardSnapshot with(TovixSurfaceKeyboardSnapshot snapshot,
                                  const std::function<void(TovixSurfaceKeyboardSnapshot&)>& change) {
  change(snapshot);
  return snapshot;
}

TEST(TovixSurfaceKeyboardChoosers, PickOwnersWithTheirTieBreaks) {
  const auto focusable = keyboardSnapshot("a", Scope::focused, Policy::focusable);
  const auto focusableB = keyboardSnapshot("b", Scope::focused, Policy::focusable);
  const auto keyed = [](auto& s) { s.hasKeyboardFocus = true; };
  const auto modalA = keyboardSnapshot("a", Scope::modal, Policy::modal);
  const auto modalB = keyboardSnapshot("b", Scope::modal, Policy::modal);
  const auto attentionA = keyboardSnapshot("a", Scope::attention, Policy::focusable);
  const std::vector<ChooserCase> cases = {
      {"focusable without key focus is no target", focusable, focusableB, false, std::nullopt, std::nullopt},
      {"both keyed: later update wins", with(focusable, keyed),
       with(focusableB,
            [](auto& s) {
              s.hasKeyboardFocus = true;
              s.updatedAt = 2;
            }),
       false, "b", "b"},
      {"both keyed, same time: higher sequence wins",
       with(focusable,
            [](auto& s) {
              s.hasKeyboardFocus = true;
              s.sequence = 9;
            }),
       with(focusableB, keyed), false, "a", "a"},
      {"both keyed, fully equal: first in list", with(focusable, keyed), with(focusableB, keyed), false, "a", "a"},
      {"keyed focusable beats unkeyed modal for focus, modal wins Escape", with(focusable, keyed), modalB, false, "a",
       "b"},
      {"passive with key focus is no focus target",
       with(focusable,
            [](auto& s) {
              s.hasKeyboardFocus = true;
              s.keyboardPolicy = Policy::passive;
            }),
       focusableB, false, std::nullopt, "a"},
      {"invisible modal is nothing", with(modalA, [](auto& s) { s.isVisible = false; }), focusableB, false,
       std::nullopt, std::nullopt},
      {"modal beats attention owner whatever its priority",
       with(attentionA,
            [](auto& s) {
              s.priority = 100;
              s.attentionMode = Mode::interrupt;
            }),
       with(modalB, [](auto& s) { s.priority = 0; }), true, "b", "b"},
      {"two modals: higher attention mode",
       with(modalA,
            [](auto& s) {
              s.attentionMode = Mode::exclusive;
              s.priority = 0;
            }),
       with(modalB, [](auto& s) { s.priority = 90; }), false, "a", "a"},
      {"two modals, same mode: higher priority", modalA, with(modalB, [](auto& s) { s.priority = 41; }), false, "a",
       "b"},
      {"keyed focused scope outranks the attention owner", attentionA, with(focusableB, keyed), true, "b", "b"},
      {"focused scope without key focus is no exit candidate", attentionA, focusableB, true, std::nullopt, "a"},
      {"attention surface that is not the owner is no candidate", attentionA, focusableB, false, std::nullopt,
       std::nullopt},
      {"pass-through Escape is never the exit owner",
       with(modalA, [](auto& s) { s.exitDecision = TovixSurfaceExitDecision::passThrough(); }), focusableB, false, "a",
       std::nullopt},
      {"visible scope never takes Escape", with(modalA, [](auto& s) { s.shortcutScope = Scope::visible; }), focusableB,
       false, "a", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector snapshots{c.a, c.b};
    const std::optional<TovixSurfaceIdentity> owner =
        c.attentionOnA ? std::optional(c.a.identity) : std::nullopt;
    EXPECT_EQ(surfaceOf(TovixSurfaceFocusCoordinator::target(snapshots)), c.focusTarget);
    EXPECT_EQ(surfaceOf(TovixSurfaceExitCoordinator::target(snapshots, owner)), c.exitTarget);
  }
}

TEST(TovixSurfaceFocusCoordinator, ActivationTargetIsTheLatestOnOpenSurfaceOfTheApp) {
  auto onOpen = keyboardSnapshot("open", Scope::focused, Policy::focusable);
  onOpen.focusActivation = TovixAppSurfaceFocusActivation::onOpen;
  auto newer = onOpen;
  newer.identity = TovixSurfaceIdentity::instance("app", "open", "2");
  newer.sequence = 3;
  auto onInteraction = keyboardSnapshot("click", Scope::focused, Policy::focusable);
  onInteraction.focusActivation = TovixAppSurfaceFocusActivation::onInteraction;
  onInteraction.sequence = 8;
  auto otherApp = onOpen;
  otherApp.identity = TovixSurfaceIdentity::slot("other", "open");
  otherApp.sequence = 9;
  auto passive = onOpen;
  passive.keyboardPolicy = Policy::passive;
  passive.sequence = 10;

  EXPECT_EQ(TovixSurfaceFocusCoordinator::activationTarget("app", {onOpen, newer, onInteraction, otherApp, passive})
                ->identity,
            newer.identity);
  EXPECT_EQ(TovixSurfaceFocusCoordinator::activationTarget("app", {onInteraction}), std::nullopt);
}

}  // namespace
}  // namespace tovix::apps

#include "apps/hosting/mascot_overlay_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::apps {
namespace {

using Archetype = TovixSurfaceArchetype;
using Mode = TovixAppSurfaceAttentionMode;

TovixSurfaceParticipantDecision visible(std::string id, Archetype archetype = Archetype::space,
                                        Mode mode = Mode::coexist, double priority = 0, platform::Date updatedAt = 0,
                                        std::int64_t sequence = 0) {
  return {.participant = TovixSurfaceParticipant({.id = std::move(id),
                                                  .priority = priority,
                                                  .archetype = archetype,
                                                  .mode = mode,
                                                  .sequence = sequence,
                                                  .updatedAt = updatedAt}),
          .isVisible = true};
}

TovixSurfaceParticipantDecision hidden(std::string id) {
  auto decision = visible(std::move(id));
  decision.isVisible = false;
  return decision;
}

class MascotOverlayStoreTest : public ::testing::Test {
 protected:
  // A space surface that records the keys offered to it.
  MascotOverlay surface(const std::string& id, bool ownsPointer = true) {
    return {.participantID = id,
            .surface = std::make_shared<TovixSurfaceMount>(TovixSurfaceMount{
                .identity = TovixSurfaceIdentity::slot("app", id), .contentView = [id] { return ui::Text(id); }}),
            .ownsPointer = ownsPointer,
            .keyDownHandler = [this, id](const ui::KeyEvent&, const std::optional<ui::FirstResponder>&, bool focus) {
              keysTo.push_back(id + (focus ? "+focus" : ""));
              return true;
            }};
  }
  static MascotOverlay menu(const std::string& id) { return {.participantID = id, .ownsPointer = true}; }
  static TovixSurfaceParticipation menuParticipation(const std::string& id) {
    return {.id = id, .archetype = Archetype::hud};
  }

  std::vector<std::string> visibleIDs() const {
    std::vector<std::string> ids;
    for (const auto& overlay : store.visibleOverlays()) ids.push_back(overlay.participantID);
    return ids;
  }
  bool press(const std::optional<std::string>& responderOverlayID = std::nullopt, bool focus = false) {
    return store.handleKeyDown({.keyCode = 53}, std::nullopt, responderOverlayID, focus);
  }

  MascotOverlayStore store;
  std::vector<std::string> keysTo;
};

TEST_F(MascotOverlayStoreTest, StacksVisibleParticipantsBottomFirst) {
  struct Case {
    const char* name;
    std::vector<TovixSurfaceParticipantDecision> decisions;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"space above hud whatever the priority",
       {visible("s", Archetype::space, Mode::coexist, 0), visible("h", Archetype::hud, Mode::interrupt, 100)},
       {"h", "s"}},
      {"panel above decoration, notice above panel",
       {visible("n", Archetype::notice), visible("p", Archetype::panel), visible("d", Archetype::decoration)},
       {"d", "p", "n"}},
      {"attention mode, then priority",
       {visible("i", Archetype::space, Mode::interrupt, 1), visible("c", Archetype::space, Mode::coexist, 90),
        visible("c2", Archetype::space, Mode::coexist, 10)},
       {"c2", "c", "i"}},
      {"later update, then higher sequence",
       {visible("late", Archetype::space, Mode::coexist, 0, 20),
        visible("seq", Archetype::space, Mode::coexist, 0, 10, 2),
        visible("early", Archetype::space, Mode::coexist, 0, 10, 1)},
       {"early", "seq", "late"}},
      {"a full tie puts the greater id lower", {visible("a"), visible("b")}, {"b", "a"}},
      {"hidden participants are left out", {hidden("x"), visible("y")}, {"y"}},
  };
  for (const auto& c : cases) {
    MascotOverlayStore fresh;
    for (const auto& decision : c.decisions) fresh.retain(surface(decision.participant.id));
    fresh.applySurfaceDecisions(c.decisions);
    std::vector<std::string> ids;
    for (const auto& overlay : fresh.visibleOverlays()) ids.push_back(overlay.participantID);
    EXPECT_EQ(ids, c.expected) << c.name;
  }
}

TEST_F(MascotOverlayStoreTest, VisibleOverlaysSkipParticipantsWithoutOverlay) {
  store.retain(surface("s"));
  store.applySurfaceDecisions({visible("toast", Archetype::notice), visible("s")});
  EXPECT_EQ(visibleIDs(), std::vector<std::string>{"s"});
  EXPECT_TRUE(store.isActive("s"));
  EXPECT_FALSE(store.isActive("toast"));
}

TEST_F(MascotOverlayStoreTest, RetainIgnoresAnOverlayThatDrawsTheSame) {
  int notifications = 0;
  const auto connection = store.changed.connect([&] { ++notifications; });
  auto first = surface("s");
  store.retain(first);
  ASSERT_EQ(notifications, 1);

  auto sameButHandler = first;
  sameButHandler.keyDownHandler = [](const auto&, const auto&, bool) { return false; };
  store.retain(sameButHandler);
  EXPECT_EQ(notifications, 1);
  store.applySurfaceDecisions({visible("s")});
  EXPECT_TRUE(press()) << "the first handler stays";

  auto otherPointer = first;
  otherPointer.ownsPointer = false;
  store.retain(otherPointer);
  EXPECT_FALSE(store.overlaysByParticipantID().at("s").ownsPointer);

  store.retain(surface("s", false));
  EXPECT_NE(store.overlaysByParticipantID().at("s").surface, first.surface) << "a new mount replaces the overlay";
}

TEST_F(MascotOverlayStoreTest, HostPresentationsCallBackOnlyOnChange) {
  int callbacks = 0;
  store.onHostPresentationChanged = [&] { ++callbacks; };
  store.presentHost(menu("menu"), menuParticipation("menu"));
  store.presentHost(menu("menu"), menuParticipation("menu"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(store.hostParticipationsByID().contains("menu"));

  store.retain(surface("s"));
  store.dismiss("s");
  store.dismiss("unknown");
  EXPECT_EQ(callbacks, 1) << "space surfaces and unknown ids have no participation";

  store.dismiss("menu");
  EXPECT_EQ(callbacks, 2);
  EXPECT_TRUE(store.overlaysByParticipantID().empty());
  EXPECT_TRUE(store.hostParticipationsByID().empty());
}

TEST_F(MascotOverlayStoreTest, KeyboardOwnerStaysActive) {
  store.retain(surface("a"));
  store.retain(surface("b"));
  store.claimKeyboard("a");
  EXPECT_FALSE(store.keyboardOwnerParticipantID()) << "an overlay that is not visible cannot claim";

  store.applySurfaceDecisions({visible("a"), visible("b")});
  store.claimKeyboard("a");
  EXPECT_EQ(store.keyboardOwnerParticipantID(), "a");
  store.retain(surface("c"));
  EXPECT_EQ(store.keyboardOwnerParticipantID(), "a") << "another overlay does not take it";
  EXPECT_EQ(store.commandRendererID(std::nullopt), "a");

  store.applySurfaceDecisions({visible("b")});
  EXPECT_FALSE(store.keyboardOwnerParticipantID());
  EXPECT_EQ(store.commandRendererID(std::nullopt), "b") << "the topmost visible overlay";

  store.applySurfaceDecisions({visible("a"), visible("b")});
  store.claimKeyboard("a");
  store.dismiss("a");
  EXPECT_FALSE(store.keyboardOwnerParticipantID());

  store.claimKeyboard("b");
  store.applySurfaceDecisions({});
  EXPECT_FALSE(store.keyboardOwnerParticipantID());
  EXPECT_FALSE(store.commandRendererID(std::nullopt));
  EXPECT_FALSE(press()) << "no target at all";
}

TEST_F(MascotOverlayStoreTest, KeysGoToResponderThenOwnerThenTopmost) {
  store.retain(surface("low"));
  store.retain(surface("high"));
  store.applySurfaceDecisions(
      {visible("low", Archetype::space, Mode::coexist, 1), visible("high", Archetype::space, Mode::coexist, 2)});
  EXPECT_TRUE(press(std::nullopt, true));
  EXPECT_TRUE(press("low"));
  store.claimKeyboard("low");
  EXPECT_TRUE(press());
  EXPECT_TRUE(press("high"));
  EXPECT_EQ(keysTo, (std::vector<std::string>{"high+focus", "low", "low", "high"}));
  EXPECT_EQ(store.commandRendererID("high"), "high") << "the responder wins over the keyboard owner";
  EXPECT_EQ(store.commandRendererID("gone"), "low") << "a responder outside every overlay falls back to the owner";
}

TEST_F(MascotOverlayStoreTest, MenuOnTopTakesCommandsButNotKeys) {
  store.retain(surface("s"));
  store.presentHost(menu("menu"), menuParticipation("menu"));
  store.applySurfaceDecisions({visible("s"), visible("menu", Archetype::space, Mode::interrupt)});
  EXPECT_EQ(store.commandRendererID(std::nullopt), "menu");
  EXPECT_FALSE(press()) << "the menu has no handler and the key goes no further";
  EXPECT_TRUE(keysTo.empty());
  EXPECT_EQ(store.commandRendererID("menu"), "menu") << "a menu never contains the responder";
}

TEST_F(MascotOverlayStoreTest, ViewStacksVisibleOverlaysOverThePanel) {
  store.retain(surface("s1"));
  store.retain(surface("s2"));
  store.retain(surface("hidden"));
  store.presentHost(menu("menu"), menuParticipation("menu"));
  store.applySurfaceDecisions({visible("s2", Archetype::space, Mode::coexist, 5), visible("s1"),
                               visible("menu", Archetype::hud), hidden("hidden")});

  const ui::testing::FixedTextMeasurer measurer;
  const auto tree = ui::layout(store.view([] { return ui::Text("menu drawn"); }), {296, 296}, measurer);
  EXPECT_TRUE(tree.find(ui::query::id("s1")));
  EXPECT_TRUE(tree.find(ui::query::text("menu drawn")));
  EXPECT_FALSE(tree.find(ui::query::id("hidden")));
  std::vector<std::string> drawn;
  for (const auto* node : tree.findAll(ui::query::role(ui::Role::text))) drawn.push_back(node->text());
  EXPECT_EQ(drawn, (std::vector<std::string>{"menu drawn", "s1", "s2"})) << "drawing order is stacking order";
}

}  // namespace
}  // namespace tovix::apps

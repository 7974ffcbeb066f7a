#include "agents/sessions/session_switcher_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::agents {
namespace {

using Item = SessionSwitcherStore::Item;
using Phase = AgentSession::Phase;
using ::testing::ElementsAre;

constexpr platform::Date kNow = 1'750'000'000;
constexpr double kOneMinute = 60;

Item row(const std::string& id, Phase phase = Phase::idle, double minutesAgo = 1) {
  return {.id = id, .projectLabel = id + "-project", .phase = phase, .startedAt = kNow - 3600,
          .lastEventAt = kNow - minutesAgo * kOneMinute};
}

std::vector<std::string> ids(const std::vector<Item>& items) {
  std::vector<std::string> result;
  for (const auto& item : items) result.push_back(item.id);
  return result;
}

class SessionSwitcherStoreTest : public ::testing::Test {
 protected:
  SessionSwitcherStoreTest() {
    store.onTapConfirm = [this](const std::string& id) {
      confirmed.push_back(id);
      activeWhenConfirmed = store.isActive();
    };
    store.onAutoDismiss = [this] {
      ++autoDismissed;
      activeWhenDismissed = store.isActive();
    };
  }

  // Three idle rows "a", "b", "c", already in display order.
  void openThree() { store.open({row("a", Phase::idle, 1), row("b", Phase::idle, 2), row("c", Phase::idle, 3)}); }

  platform::ManualLoop main;
  SessionSwitcherStore store{main};
  int changes = 0;
  platform::ScopedConnection counting = store.changed().connect([this] { ++changes; });
  std::vector<std::string> confirmed;
  bool activeWhenConfirmed = true;
  int autoDismissed = 0;
  bool activeWhenDismissed = true;
};

TEST_F(SessionSwitcherStoreTest, OpensWithRunningSessionsFirstThenMostRecentlyActive) {
  auto withoutEvent = row("no-event", Phase::idle);
  withoutEvent.lastEventAt.reset();
  withoutEvent.startedAt = kNow - 90;  // active 1.5 minutes ago by its start
  store.open({
      row("idle-1m", Phase::idle, 1),
      row("running-10m", Phase::running, 10),
      row("compacting-2m", Phase::compacting, 2),
      withoutEvent,
      row("tie-first", Phase::idle, 5),
      row("tie-second", Phase::idle, 5),
      row("running-3m", Phase::running, 3),
  });

  EXPECT_TRUE(store.isActive());
  EXPECT_EQ(store.selectedIndex(), 0);
  EXPECT_THAT(ids(store.sessions()), ElementsAre("running-3m", "running-10m", "idle-1m", "no-event", "compacting-2m",
                                                 "tie-first", "tie-second"));
  EXPECT_EQ(store.selectedSessionId(), "running-3m");
}

TEST_F(SessionSwitcherStoreTest, OpenAgainResortsAndHighlightsTheFirstRow) {
  openThree();
  store.selectNext();
  store.open({row("x", Phase::idle, 9), row("y", Phase::running, 9)});
  EXPECT_THAT(ids(store.sessions()), ElementsAre("y", "x"));
  EXPECT_EQ(store.selectedIndex(), 0);

  store.open({});
  EXPECT_TRUE(store.isActive());
  EXPECT_TRUE(store.sessions().empty());
  EXPECT_EQ(store.selectedSessionId(), std::nullopt);
}

TEST_F(SessionSwitcherStoreTest, NavigationWrapsAround) {
  openThree();
  store.selectPrevious();
  EXPECT_EQ(store.selectedIndex(), 2);
  store.selectNext();
  EXPECT_EQ(store.selectedIndex(), 0);
  store.selectNext();
  store.selectNext();
  EXPECT_EQ(store.selectedIndex(), 2);
  EXPECT_EQ(store.selectedSessionId(), "c");
  store.selectNext();
  EXPECT_EQ(store.selectedIndex(), 0);

  store.open({row("only")});
  store.selectNext();
  store.selectPrevious();
  EXPECT_EQ(store.selectedIndex(), 0);
}

TEST_F(SessionSwitcherStoreTest, SelectIndexTakesOnlyARow) {
  openThree();
  for (const std::int64_t outside : {-1, 3, 100}) store.selectIndex(outside);
  EXPECT_EQ(store.selectedIndex(), 0);
  store.selectIndex(2);
  EXPECT_EQ(store.selectedSessionId(), "c");
  store.selectIndex(1);
  EXPECT_EQ(store.selectedSessionId(), "b");
}

TEST_F(SessionSwitcherStoreTest, AClosedSwitcherIgnoresEveryOperation) {
  store.refresh({row("a"), row("b")});
  store.selectNext();
  store.selectPrevious();
  store.selectIndex(0);
  store.tapConfirm(0);
  store.close();

  EXPECT_FALSE(store.isActive());
  EXPECT_TRUE(store.sessions().empty());
  EXPECT_EQ(store.selectedIndex(), 0);
  EXPECT_EQ(store.selectedSessionId(), std::nullopt);
  EXPECT_EQ(main.activeTimers(), 0u);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(SessionSwitcherStoreTest, RefreshKeepsTheHighlightedSession) {
  openThree();
  // "a" becomes the least recently active: it moves from row 0 to row 2.
  store.refresh({row("a", Phase::idle, 9), row("b", Phase::idle, 2), row("c", Phase::idle, 3)});
  EXPECT_THAT(ids(store.sessions()), ElementsAre("b", "c", "a"));
  EXPECT_EQ(store.selectedIndex(), 2);
  EXPECT_EQ(store.selectedSessionId(), "a");
}

TEST_F(SessionSwitcherStoreTest, RefreshClampsTheHighlightWhenItsSessionIsGone) {
  store.open({row("a", Phase::idle, 1), row("b", Phase::idle, 2), row("c", Phase::idle, 3), row("d", Phase::idle, 4)});
  store.selectIndex(3);
  store.refresh({row("a", Phase::idle, 1), row("b", Phase::idle, 2)});
  EXPECT_EQ(store.selectedIndex(), 1);
  EXPECT_EQ(store.selectedSessionId(), "b");

  store.refresh({});
  EXPECT_TRUE(store.isActive());
  EXPECT_EQ(store.selectedIndex(), 0);
  EXPECT_EQ(store.selectedSessionId(), std::nullopt);

  // Without a highlighted session the index stays where it can.
  store.refresh({row("x"), row("y")});
  EXPECT_EQ(store.selectedIndex(), 0);
}

TEST_F(SessionSwitcherStoreTest, ClosesItself5SecondsAfterOpening) {
  openThree();
  main.advance(4.999);
  EXPECT_TRUE(store.isActive());
  main.advance(0.001);

  EXPECT_FALSE(store.isActive());
  EXPECT_TRUE(store.sessions().empty());
  EXPECT_EQ(autoDismissed, 1);
  EXPECT_FALSE(activeWhenDismissed);
  EXPECT_EQ(main.activeTimers(), 0u);
  main.advance(60);
  EXPECT_EQ(autoDismissed, 1);
}

TEST_F(SessionSwitcherStoreTest, OnlyMovingThroughTheRowsPostponesTheClose) {
  struct Case {
    const char* name;
    void (*at4s)(SessionSwitcherStore&);
    double closesAt;
  };
  const Case cases[] = {
      {"selectNext", [](SessionSwitcherStore& s) { s.selectNext(); }, 9},
      {"selectPrevious", [](SessionSwitcherStore& s) { s.selectPrevious(); }, 9},
      {"open", [](SessionSwitcherStore& s) { s.open({row("z")}); }, 9},
      {"selectIndex", [](SessionSwitcherStore& s) { s.selectIndex(1); }, 5},
      {"refresh", [](SessionSwitcherStore& s) { s.refresh({row("a"), row("b")}); }, 5},
      {"selectNext on no rows", [](SessionSwitcherStore& s) {
         s.refresh({});
         s.selectNext();
       }, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ManualLoop loop;
    SessionSwitcherStore switcher(loop);
    int dismissed = 0;
    switcher.onAutoDismiss = [&] { ++dismissed; };
    switcher.open({row("a"), row("b"), row("c")});
    loop.advance(4);
    c.at4s(switcher);
    loop.advance(c.closesAt - 4 - 0.01);
    EXPECT_TRUE(switcher.isActive());
    loop.advance(0.01);
    EXPECT_FALSE(switcher.isActive());
    EXPECT_EQ(dismissed, 1);
  }
}

TEST_F(SessionSwitcherStoreTest, CloseStopsTheTimerWithoutACallback) {
  openThree();
  store.close();
  EXPECT_FALSE(store.isActive());
  EXPECT_EQ(main.activeTimers(), 0u);
  main.advance(10);
  EXPECT_EQ(autoDismissed, 0);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(SessionSwitcherStoreTest, TapConfirmClosesThenHandsOutTheRowsId) {
  store.open({row("a", Phase::idle, 1), row("b", Phase::idle, 2)});
  store.tapConfirm(2);
  store.tapConfirm(-1);
  EXPECT_TRUE(store.isActive());
  EXPECT_TRUE(confirmed.empty());

  store.tapConfirm(1);
  EXPECT_THAT(confirmed, ElementsAre("b"));
  EXPECT_FALSE(activeWhenConfirmed);
  EXPECT_FALSE(store.isActive());
  EXPECT_EQ(main.activeTimers(), 0u);
  main.advance(10);
  EXPECT_EQ(autoDismissed, 0);
}

TEST_F(SessionSwitcherStoreTest, ACallbackMayReplaceItselfOrReopen) {
  store.onTapConfirm = [this](const std::string&) {
    store.onTapConfirm = nullptr;
    store.open({row("again")});
  };
  openThree();
  store.tapConfirm(0);
  EXPECT_TRUE(store.isActive());
  EXPECT_THAT(ids(store.sessions()), ElementsAre("again"));
  main.advance(5);
  EXPECT_FALSE(store.isActive());
}

TEST_F(SessionSwitcherStoreTest, ObserversAreToldOncePerRealChange) {
  bool openSeen = false;
  platform::ScopedConnection watching = store.changed().connect([&] {
    // Observers see a whole state, never a half-done operation.
    openSeen = store.isActive();
    EXPECT_EQ(store.isActive(), store.surfaceParticipation().has_value());
    if (!store.isActive()) {
      EXPECT_TRUE(store.sessions().empty());
    }
  });

  openThree();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(openSeen);

  // The same row, then the same rows.
  store.selectIndex(0);
  store.refresh({row("a", Phase::idle, 1), row("b", Phase::idle, 2), row("c", Phase::idle, 3)});
  EXPECT_EQ(changes, 1);

  store.selectNext();
  store.selectIndex(2);
  EXPECT_EQ(changes, 3);

  // Rows and highlight change together.
  store.refresh({row("a", Phase::idle, 1), row("c", Phase::idle, 3)});
  EXPECT_EQ(changes, 4);

  store.tapConfirm(0);
  EXPECT_EQ(changes, 5);
  EXPECT_FALSE(openSeen);
  store.close();
  EXPECT_EQ(changes, 5);

  openThree();
  main.advance(5);
  EXPECT_EQ(changes, 7);
}

TEST_F(SessionSwitcherStoreTest, TakesPartInSurfaceArbitrationOnlyWhileOpen) {
  EXPECT_EQ(store.surfaceParticipation(), std::nullopt);
  openThree();
  const auto participation = store.surfaceParticipation();
  ASSERT_TRUE(participation.has_value());
  EXPECT_EQ(participation->id, "host.session-switcher");
  EXPECT_EQ(participation->archetype, apps::TovixSurfaceArchetype::panel);
  EXPECT_EQ(participation->cardinality, apps::TovixSurfaceCardinality::oneQueued());
  EXPECT_EQ(participation->attention,
            (apps::TovixSurfaceAttention{apps::TovixAppSurfaceAttentionMode::interrupt, 88.0}));
  store.close();
  EXPECT_EQ(store.surfaceParticipation(), std::nullopt);
}

TEST(SessionSwitcherStoreDefinitionTest, IsAModalPanelThatTakesNavigationDigitsAndEscape) {
  const auto& definition = SessionSwitcherStore::surfaceDefinition();
  EXPECT_EQ(&definition, &SessionSwitcherStore::surfaceDefinition());
  EXPECT_EQ(definition.id(), "host.session-switcher");
  EXPECT_EQ(definition.archetype(), apps::TovixSurfaceArchetype::panel);
  EXPECT_EQ(definition.keyboardPolicy(), apps::TovixSurfaceKeyboardPolicy::modal);
  EXPECT_EQ(definition.cardinality(), apps::TovixSurfaceCardinality::oneQueued());
  EXPECT_EQ(definition.shortcutScope(), apps::TovixSurfaceShortcutScope::modal);
  EXPECT_EQ(definition.shortcuts().rawValue(), 0x2D3Fu);
}

TEST(SessionSwitcherStoreLifetimeTest, APendingTimerOutlivingTheStoreDoesNothing) {
  platform::ManualLoop main;
  auto store = std::make_unique<SessionSwitcherStore>(main);
  store->onAutoDismiss = [] { ADD_FAILURE() << "called after the store was gone"; };
  store->open({row("a")});
  store.reset();
  EXPECT_EQ(main.activeTimers(), 0u);
  main.advance(10);
}

}  // namespace
}  // namespace tovix::agents

#include "app/menu_bar_panel_rows.h"

#include <gtest/gtest.h>

#include <set>

namespace tovix::app {
namespace {

using Action = MenuBarRequestCardModel::Action;

constexpr platform::Date kNow = 1'772'848'800;

struct Pending {
  std::string title;
  std::optional<platform::Date> snoozedUntil;
};

control::NotificationMessage message(std::string title, control::NotificationKind kind) {
  control::NotificationMessage m;
  m.id = platform::Uuid::random();
  m.kind = kind;
  m.title = std::move(title);
  m.createdAt = kNow - 30;
  return m;
}

control::NotificationCenterSurface::Snapshot inbox(const std::vector<Pending>& pending, int historyCount,
                                                   std::int64_t unread) {
  control::NotificationCenterSurface::Snapshot snapshot;
  for (const auto& p : pending) {
    snapshot.pending.push_back(message(p.title, control::NotificationKind::request));
    snapshot.pending.back().snoozedUntil = p.snoozedUntil;
  }
  for (int i = 1; i <= historyCount; ++i) {
    snapshot.history.push_back(message("h" + std::to_string(i), control::NotificationKind::toast));
    snapshot.history.back().resolution = control::ResolutionOutcome::allowed;
  }
  snapshot.all = snapshot.pending;
  snapshot.all.insert(snapshot.all.end(), snapshot.history.begin(), snapshot.history.end());
  snapshot.unread = unread;
  return snapshot;
}

template <typename Row>
std::vector<std::string> titles(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.title);
  return out;
}

TEST(MenuBarPanelRowsTest, SplitsTheInboxIntoWaitingRequestsAndRecentNotifications) {
  struct Case {
    const char* name;
    std::vector<Pending> pending;
    int historyCount;
    std::int64_t unread;
    std::vector<std::string> needsYou;
    std::vector<std::string> recent;
    bool showsAllQuiet;
    bool canMarkAllRead;
  };
  const Case cases[] = {
      {"empty inbox", {}, 0, 0, {}, {}, true, false},
      {"history only is cut at five", {}, 7, 2, {}, {"h1", "h2", "h3", "h4", "h5"}, false, true},
      {"waiting requests shorten the recent list",
       {{"r1", std::nullopt}, {"r2", std::nullopt}},
       7,
       0,
       {"r1", "r2"},
       {"h1", "h2", "h3"},
       false,
       false},
      {"a request snoozed past now stays recent; one whose snooze ended waits",
       {{"r1", std::nullopt}, {"snoozed", kNow + 60}, {"woken", kNow - 60}},
       4,
       -1,
       {"r1", "woken"},
       {"snoozed", "h1", "h2"},
       false,
       false},
      {"requests alone are not quiet", {{"r1", std::nullopt}}, 0, 1, {"r1"}, {}, false, true},
      {"more than five requests leave nothing recent",
       {{"r1", std::nullopt}, {"r2", std::nullopt}, {"r3", std::nullopt}, {"r4", std::nullopt}, {"r5", std::nullopt},
        {"r6", std::nullopt}},
       3,
       6,
       {"r1", "r2", "r3", "r4", "r5", "r6"},
       {},
       false,
       true},
  };
  platform::ManualClock clock(kNow);
  const TimeFormatting formatting(clock, "UTC", "en_US");
  for (const auto& c : cases) {
    const auto rows = MenuBarPanelRows::make(
        inbox(c.pending, c.historyCount, c.unread), [](const platform::Uuid&) { return false; }, {}, formatting, kNow);
    EXPECT_EQ(titles(rows.needsYou), c.needsYou) << c.name;
    EXPECT_EQ(titles(rows.recent), c.recent) << c.name;
    EXPECT_EQ(rows.showsAllQuiet, c.showsAllQuiet) << c.name;
    EXPECT_EQ(rows.canMarkAllRead, c.canMarkAllRead) << c.name;
  }
}

TEST(MenuBarPanelRowsTest, AsksPerRequestWhetherItsAgentAnswersInTheTerminal) {
  const auto snapshot = inbox({{"in terminal", std::nullopt}, {"in panel", std::nullopt}}, 0, 0);
  const std::set<platform::Uuid> terminalIds{snapshot.pending[0].id};
  platform::ManualClock clock(kNow);
  const auto rows = MenuBarPanelRows::make(
      snapshot, [&](const platform::Uuid& id) { return terminalIds.contains(id); }, {}, TimeFormatting(clock), kNow);
  ASSERT_EQ(rows.needsYou.size(), 2u);
  EXPECT_EQ(rows.needsYou[0].buttons.front().action, Action::openTerminal);
  EXPECT_EQ(rows.needsYou[1].buttons.front().action, Action::allow);
}

TEST(MenuBarPanelRowsTest, ListsRunningSessionsInOrder) {
  platform::ManualClock clock(kNow);
  const auto rows = MenuBarPanelRows::make(
      inbox({}, 0, 0), [](const platform::Uuid&) { return false; },
      {{.id = "b", .projectName = "web"}, {.id = "a", .projectName = std::nullopt}}, TimeFormatting(clock), kNow);
  EXPECT_EQ(rows.runningAgents,
            (std::vector<MenuBarSessionRowModel>{{"b", "web", "Focus session web"},
                                                  {"a", "Unknown", "Focus session Unknown"}}));
}

}  // namespace
}  // namespace tovix::app

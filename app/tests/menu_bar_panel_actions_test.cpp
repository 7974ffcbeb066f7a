#include "app/menu_bar_panel_actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/menu_bar_panel_rows.h"
#include "app/tests/menu_bar_panel_fixture.h"

namespace tovix::app {
namespace {

using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;
using Origin = MenuBarPanelContext::ResponseOrigin;

class MenuBarPanelActionsTest : public testing::MenuBarPanelFixture {
 protected:
  control::NotificationMessage pending(const platform::Uuid& id) {
    for (const auto& message : center.snapshot().pending) {
      if (message.id == id) return message;
    }
    ADD_FAILURE() << "no pending message";
    return {};
  }

  MenuBarPanelActions actions{context};
};

TEST_F(MenuBarPanelActionsTest, DecideAnswersAsTheMenuBarAndPutsTheOriginBack) {
  struct Case {
    control::PermissionDecision decision;
    bool shortcutRunning;
    const char* sent;
    bool isShortcut;
  };
  const Case cases[] = {{control::PermissionDecision::allow, false, "allow", false},
                        {control::PermissionDecision::deny, true, "deny", true}};
  const std::optional<Origin> earlier = Origin{.surface = Origin::Surface::window, .isBulk = true};
  for (const auto& c : cases) {
    const auto id = addRequest("npm test");
    shortcutRunning = c.shortcutRunning;
    std::optional<Origin> seen;
    const platform::ScopedConnection watch = store->changed.connect([&](auto) {
      if (!seen) seen = origin;
    });
    origin = earlier;
    actions.decide(c.decision, pending(id));

    EXPECT_EQ(transports.back()->sent, std::vector<std::string>{c.sent});
    ASSERT_TRUE(seen) << c.sent;
    EXPECT_EQ(seen->surface, Origin::Surface::menuBar);
    EXPECT_EQ(seen->isShortcut, c.isShortcut);
    EXPECT_FALSE(seen->isBulk);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->surface, Origin::Surface::window);
    EXPECT_TRUE(origin->isBulk);
  }
}

// The panel's rows show what the inbox holds: an answered request leaves
// "Needs you" and stays under Recent as read, keeping its title.
TEST_F(MenuBarPanelActionsTest, AnAnsweredRequestStaysUnderRecentAsReadWithItsOutcome) {
  const struct {
    control::PermissionDecision decision;
    control::ResolutionOutcome outcome;
  } cases[] = {{control::PermissionDecision::allow, control::ResolutionOutcome::allowed},
               {control::PermissionDecision::deny, control::ResolutionOutcome::denied}};
  for (const auto& c : cases) {
    const auto id = addRequest("make");
    const auto title = pending(id).title;
    actions.decide(c.decision, pending(id));

    const auto inbox = center.snapshot();
    const auto rows = MenuBarPanelRows::make(
        inbox, [](const platform::Uuid&) { return false; }, {}, formatting, loop.clock().now());
    EXPECT_TRUE(std::ranges::none_of(rows.needsYou, [&](const auto& card) { return card.id == id; }));
    const auto row = std::ranges::find(rows.recent, id, &MenuBarNotificationRowModel::id);
    ASSERT_NE(row, rows.recent.end()) << rawValue(c.outcome);
    EXPECT_EQ(row->title, title);
    EXPECT_FALSE(row->showsUnreadDot);
    EXPECT_EQ(row->opacity, 0.8);
    const auto message = std::ranges::find(inbox.history, id, &control::NotificationMessage::id);
    ASSERT_NE(message, inbox.history.end());
    EXPECT_EQ(message->resolution, c.outcome);
  }
}

TEST_F(MenuBarPanelActionsTest, MarkAllReadEmptiesTheUnreadCountAndRecordsWhatWasUnread) {
  addHistory("h1");
  addHistory("h2", true);
  addHistory("h3");
  actions.markAllAsRead();
  EXPECT_EQ(center.snapshot().unread, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, AnalyticsEvent::notificationActionClicked);
  EXPECT_EQ(events[0].second,
            (AnalyticsProperties{{"action", "mark_all_read"}, {"surface", "menu_bar"}, {"unread_count", 2}}));
}

TEST_F(MenuBarPanelActionsTest, OpeningARecentToastMarksItReadAndShowsTheDashboard) {
  const auto toast = addHistory("Build finished", false, std::string("in tovix/"));
  actions.openRecent(toast);

  EXPECT_EQ(center.snapshot().unread, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"dashboard notification"});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, AnalyticsEvent::notificationOpened);
  EXPECT_EQ(events[0].second, (AnalyticsProperties{{"notification_kind", "passive"},
                                                   {"category", "system"},
                                                   {"source_id", "claude_code"},
                                                   {"payload_type", "toast"},
                                                   {"is_active_request", false},
                                                   {"surface", "menu_bar"},
                                                   {"destination", "window"}}));
}

TEST_F(MenuBarPanelActionsTest, ARequestThatAnswersInItsTerminalOpensThere) {
  const auto id = addRequest("npm test", true);
  const auto message = pending(id);

  actions.openRecent(message);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second["destination"], "terminal");
  EXPECT_EQ(events[0].second["is_active_request"], true);
  EXPECT_EQ(events[0].second["notification_kind"], "permission");

  actions.openTerminal(message);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].first, AnalyticsEvent::notificationActionClicked);
  EXPECT_EQ(events[1].second, (AnalyticsProperties{{"action", "open_terminal"}, {"focused", true}}));
}

TEST_F(MenuBarPanelActionsTest, OpenedPropertiesSetTheDestination) {
  const AnalyticsProperties given{{"surface", "menu_bar"}, {"destination", "stale"}};
  EXPECT_EQ(MenuBarPanelActions::openedProperties(given, true)["destination"], "terminal");
  EXPECT_EQ(MenuBarPanelActions::openedProperties(given, false),
            (AnalyticsProperties{{"surface", "menu_bar"}, {"destination", "window"}}));
}

}  // namespace
}  // namespace tovix::app

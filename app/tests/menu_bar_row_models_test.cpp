#include <gtest/gtest.h>

#include "app/menu_bar_notification_row_model.h"
#include "app/menu_bar_request_card_model.h"
#include "app/menu_bar_session_row_model.h"

namespace tovix::app {
namespace {

using Action = MenuBarRequestCardModel::Action;
using Button = MenuBarRequestCardModel::Button;

control::NotificationMessage message(std::string title, std::optional<std::string> body = std::nullopt) {
  control::NotificationMessage m;
  m.id = platform::Uuid::random();
  m.kind = control::NotificationKind::request;
  m.title = std::move(title);
  m.body = std::move(body);
  return m;
}

TEST(MenuBarRequestCardModelTest, OffersTheAnswersTheAgentCanTake) {
  struct Case {
    bool isTerminalFallback;
    std::vector<Button> expected;
  };
  const Case cases[] = {
      {false, {{Action::allow, "Allow", "Allow Run npm test"}, {Action::deny, "Deny", "Deny Run npm test"}}},
      {true, {{Action::openTerminal, "Open Terminal", "Open Terminal for Run npm test"}}},
  };
  const auto request = message("Run npm test", "in tovix/");
  for (const auto& c : cases) {
    const auto card = MenuBarRequestCardModel::make(request, c.isTerminalFallback);
    EXPECT_EQ(card.buttons, c.expected) << c.isTerminalFallback;
    EXPECT_EQ(card.id, request.id);
    EXPECT_EQ(card.title, "Run npm test");
    EXPECT_EQ(card.body, "in tovix/");
  }
  EXPECT_EQ(MenuBarRequestCardModel::make(message("Edit file"), false).body, std::nullopt);
}

TEST(MenuBarNotificationRowModelTest, ReadRowsLoseTheDotAndAreDimmed) {
  struct Case {
    bool isRead;
    bool showsUnreadDot;
    double opacity;
  };
  const Case cases[] = {{false, true, 1.0}, {true, false, 0.8}};
  platform::ManualClock clock(1'772'848'800);
  const TimeFormatting formatting(clock, "UTC", "en_US");
  for (const auto& c : cases) {
    auto notification = message("Build finished");
    notification.isRead = c.isRead;
    notification.createdAt = clock.now() - 300;
    const auto row = MenuBarNotificationRowModel::make(notification, formatting);
    EXPECT_EQ(row.showsUnreadDot, c.showsUnreadDot) << c.isRead;
    EXPECT_EQ(row.opacity, c.opacity) << c.isRead;
    EXPECT_EQ(row.relativeTime, "5m");
    EXPECT_EQ(row.accessibilityLabel, "Open notification Build finished");
    EXPECT_EQ(row.body, std::nullopt);
  }
}

TEST(MenuBarSessionRowModelTest, NamesTheSessionByItsProject) {
  struct Case {
    std::optional<std::string> projectName;
    MenuBarSessionRowModel expected;
  };
  const Case cases[] = {
      {"tovix", {"s1", "tovix", "Focus session tovix"}},
      {std::nullopt, {"s1", "Unknown", "Focus session Unknown"}},
      {"", {"s1", "Unknown", "Focus session Unknown"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuBarSessionRowModel::make({.id = "s1", .projectName = c.projectName, .eventCount = 3}), c.expected)
        << c.projectName.value_or("(none)");
  }
}

}  // namespace
}  // namespace tovix::app

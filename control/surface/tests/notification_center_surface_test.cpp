#include "control/surface/notification_center_surface.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/surface/testing/action_router_fixture.h"

namespace tovix::control {
namespace {

using platform::Uuid;

class NotificationCenterSurfaceTest : public testing::ActionRouterFixture {
 protected:
  // A pending row, or one of the history, made now.
  NotificationMessage row(std::string title, bool isPending, bool isRead) {
    return {.id = Uuid::random(), .kind = NotificationKind::request, .title = std::move(title),
            .createdAt = loop.clock().now(), .isRead = isRead,
            .resolution = isPending ? ResolutionOutcome::pending : ResolutionOutcome::allowed,
            .isActive = isPending};
  }
  std::vector<std::string> titles(const std::vector<NotificationMessage>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(row.title);
    return result;
  }

  NotificationCenterSurface surface{*store, *store, router};
};

TEST_F(NotificationCenterSurfaceTest, AnEmptyInboxReadsAsNothing) {
  const auto snapshot = surface.snapshot();
  EXPECT_TRUE(snapshot.all.empty());
  EXPECT_EQ(snapshot.unread, 0);
  EXPECT_TRUE(snapshot.counts.unreadBySource.empty());
  EXPECT_EQ(surface.totalCount(), 0);
  EXPECT_FALSE(surface.latest());

  const auto generation = store->reloadGeneration();
  surface.markAllAsRead();
  EXPECT_EQ(store->reloadGeneration(), generation + 1);
}

TEST_F(NotificationCenterSurfaceTest, PendingRowsComeFirstAndMarkingReadsReloads) {
  for (const auto& made : {row("h1", false, true), row("p1", true, false), row("h2", false, true)}) {
    store->save(made);
    loop.advance(1);
  }
  const auto unread = row("h3", false, false);
  store->save(unread);
  store->reload();

  auto snapshot = surface.snapshot();
  EXPECT_EQ(titles(snapshot.pending), std::vector<std::string>{"p1"});
  EXPECT_EQ(snapshot.all.size(), 4u);
  EXPECT_EQ(snapshot.all.front().title, "p1");
  EXPECT_EQ(snapshot.unread, 2);
  EXPECT_EQ(surface.totalCount(), 4);
  EXPECT_EQ(surface.latest()->title, "h3");

  surface.markAsRead(unread.id);
  EXPECT_EQ(surface.snapshot().unread, 1);
  surface.markAllAsRead();
  EXPECT_EQ(surface.snapshot().unread, 0);
}

TEST_F(NotificationCenterSurfaceTest, OnlyATerminalOnlyRequestOpensItsTerminalAndStaysPending) {
  const auto claude = add(
      testing::bashRequest("t1", "a"),
      std::make_shared<testing::FakeResponseTransport>(ResponseCapabilities{ResponseCapability::permissionResponse}));
  const auto codex = add(testing::bashRequest("t2", "b"), std::make_shared<testing::FakeResponseTransport>(
                                                               ResponseCapabilities{ResponseCapability::openTerminal}));

  EXPECT_FALSE(surface.canOpenTerminal(claude));
  EXPECT_FALSE(surface.openTerminal(claude));
  EXPECT_TRUE(surface.canOpenTerminal(codex));
  EXPECT_TRUE(surface.openTerminal(codex));
  EXPECT_TRUE(isPending(claude));
  EXPECT_TRUE(isPending(codex));
}

}  // namespace
}  // namespace tovix::control

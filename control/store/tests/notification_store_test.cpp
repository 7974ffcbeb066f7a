#include "control/store/notification_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/store/testing/notification_store_fixture.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using Field = NotificationStore::Field;
using platform::Uuid;

class NotificationStoreTest : public testing::NotificationStoreFixture {
 protected:
  NotificationMessage request(double age = 5) {
    return {.id = Uuid::random(),
            .kind = NotificationKind::request,
            .category = NotificationCategory::permissionRequest,
            .priority = NotificationPriority::high,
            .source = agents::AgentSource::claudeCode,
            .sourceId = "claude-code",
            .title = "Bash",
            .createdAt = loop.clock().now() - age,
            .resolution = ResolutionOutcome::pending,
            .isActive = true,
            .payloadType = "claude.permission",
            .payload = R"({"toolName":"Bash"})"};
  }

  ToastNotificationDelivery toast(std::optional<std::string> sessionId = std::nullopt, double duration = 4) {
    return {.message = {.id = Uuid::random(),
                        .kind = NotificationKind::toast,
                        .category = NotificationCategory::taskCompleted,
                        .sourceId = "internal",
                        .title = "Done",
                        .createdAt = loop.clock().now(),
                        .isRead = true,
                        .readAt = loop.clock().now(),
                        .resolution = ResolutionOutcome::allowed,
                        .resolvedAt = loop.clock().now(),
                        .payloadType = "toast"},
            .sessionId = std::move(sessionId),
            .duration = duration};
  }

  void breakTable() {
    queue->write([](platform::SqliteConnection& db) { db.execute("DROP TABLE notifications"); });
  }

  // Counts the toast change events the store sends.
  void countToastEvents(NotificationStore& store) {
    store.interactionLifecycleEvents().addVisibleContentChangedHandler([this] { events.push_back("visible"); });
    store.interactionLifecycleEvents().addToastVisibilityChangedHandler([this] { events.push_back("toasts"); });
  }

  static std::vector<Uuid> ids(const std::vector<NotificationMessage>& rows) {
    std::vector<Uuid> result;
    for (const auto& row : rows) result.push_back(row.id);
    return result;
  }

  std::vector<std::string> events;
};

TEST_F(NotificationStoreTest, CreationClosesRowsLeftPendingByAnEarlierRun) {
  const auto left = request();
  NotificationRepository(queue, loop.clock()).save(left);

  const auto store = makeStore();

  EXPECT_TRUE(store->pending().empty());
  const auto row = storedRow(left.id).value();
  EXPECT_EQ(row.resolution, ResolutionOutcome::unknown);
  EXPECT_FALSE(row.isActive);
  EXPECT_TRUE(row.isRead);
  EXPECT_EQ(store->reloadGeneration(), 1);
}

TEST_F(NotificationStoreTest, EveryReloadReportsEachListAndRaisesTheGeneration) {
  const auto store = makeStore();
  changes.clear();

  store->reload();
  store->reload();

  const std::vector<Field> once{Field::pending, Field::history, Field::unread, Field::counts, Field::reloadGeneration};
  std::vector<Field> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(changes, twice);
  EXPECT_EQ(store->reloadGeneration(), 3);
}

TEST_F(NotificationStoreTest, AFailedReloadKeepsTheListsOfTheLastOne) {
  const auto store = makeStore();
  const auto row = request();
  store->save(row);
  store->reload();
  changes.clear();

  breakTable();
  platform::testing::CapturedLog log;
  store->reload();

  EXPECT_EQ(ids(store->pending()), std::vector<Uuid>{row.id});
  EXPECT_EQ(store->reloadGeneration(), 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(log.contains("[NotificationStore] reload error: "));
}

TEST_F(NotificationStoreTest, ARowThatDoesNotDecodeCostsOnlyItself) {
  const auto store = makeStore();
  const auto good = request();
  const auto bad = request();
  store->save(good);
  store->save(bad);
  queue->write([&](platform::SqliteConnection& db) {
    db.run("UPDATE notifications SET category='no_such_category' WHERE id=?",
           {platform::SqliteBlob{std::string(reinterpret_cast<const char*>(bad.id.bytes().data()), 16)}});
  });

  store->reload();

  EXPECT_EQ(ids(store->pending()), std::vector<Uuid>{good.id});
  EXPECT_EQ(store->reloadGeneration(), 2);
}

TEST_F(NotificationStoreTest, MarkAsReadSetsAReadTimeOnlyWhereNoneIsKept) {
  const auto store = makeStore();
  const struct {
    std::optional<double> readAt;
    double expected;
  } cases[] = {{std::nullopt, loop.clock().now()}, {100.0, 100.0}};
  for (const auto& c : cases) {
    auto row = request();
    row.isRead = c.readAt.has_value();
    row.readAt = c.readAt;
    store->save(row);

    store->markAsRead(row.id);

    const auto stored = storedRow(row.id).value();
    EXPECT_TRUE(stored.isRead);
    EXPECT_EQ(stored.readAt, c.expected);
  }
  EXPECT_EQ(store->unread(), 0);
}

TEST_F(NotificationStoreTest, MarkAllAsReadClearsTheUnreadCount) {
  const auto store = makeStore();
  store->save(request());
  store->save(request());
  store->reload();
  ASSERT_EQ(store->unread(), 2);

  store->markAllAsRead();

  EXPECT_EQ(store->unread(), 0);
  EXPECT_EQ(store->counts().unread, 0);
}

TEST_F(NotificationStoreTest, WriteFailuresAreLoggedAndGoNoFurther) {
  const auto store = makeStore();
  breakTable();
  platform::testing::CapturedLog log;

  store->save(request());
  store->update(Uuid::random(), [](NotificationMessage& row) { row.isRead = true; });
  store->markAllAsRead();

  EXPECT_TRUE(log.contains("[NotificationStore] save failed: "));
  EXPECT_TRUE(log.contains("[NotificationStore] update failed: "));
}

TEST_F(NotificationStoreTest, AShownToastIsLiveAndItsRowStaysAsHistoryAfterItExpires) {
  const auto store = makeStore();
  countToastEvents(*store);
  const auto delivery = toast(std::nullopt, 4);

  store->persistToastNotification(delivery);

  ASSERT_EQ(store->orderedToastEntries().size(), 1u);
  EXPECT_EQ(store->orderedToastEntries()[0].notification.id, delivery.message.id);
  EXPECT_EQ(store->toastGeneration(), 1);
  EXPECT_EQ(ids(store->history()), std::vector<Uuid>{delivery.message.id});
  EXPECT_EQ(events, (std::vector<std::string>{"visible", "toasts"}));

  loop.advance(4);

  EXPECT_TRUE(store->orderedToastEntries().empty());
  EXPECT_EQ(store->toastGeneration(), 2);
  EXPECT_EQ(events.size(), 4u);
  store->reload();
  EXPECT_EQ(ids(store->history()), std::vector<Uuid>{delivery.message.id});
}

TEST_F(NotificationStoreTest, ToastsJoinTheHistoryAsTheTableListsIt) {
  const auto store = makeStore();
  for (int i = 0; i < 50; ++i) {
    auto row = toast().message;
    row.createdAt -= 100 - i;
    store->save(row);
  }
  store->reload();
  const auto later = [&](double seconds) {
    auto delivery = toast();
    delivery.message.createdAt += seconds;
    return delivery;
  };
  auto unreadToast = later(0.5);
  unreadToast.message.isRead = false;
  unreadToast.message.readAt.reset();
  const ToastNotificationDelivery toasts[] = {toast(), later(2), later(1), unreadToast};
  for (const auto& delivery : toasts) {
    store->persistToastNotification(delivery);
    const auto shown = ids(store->history());
    const auto shownUnread = store->unread();
    store->reload();
    EXPECT_EQ(shown, ids(store->history()));
    EXPECT_EQ(shownUnread, store->unread());
  }
  EXPECT_EQ(store->history().size(), 50u);
  EXPECT_EQ(store->unread(), 1);
}

TEST_F(NotificationStoreTest, TheRowsOfABurstOfToastsAreWrittenTogetherAndNoneIsLost) {
  const auto store = makeStore();
  const auto first = toast();
  store->persistToastNotification(first);
  loop.advance(NotificationStore::kToastRowDelay / 2);
  const auto second = toast();
  store->persistToastNotification(second);
  EXPECT_FALSE(storedRow(first.message.id).has_value());
  loop.advance(NotificationStore::kToastRowDelay / 2);
  EXPECT_TRUE(storedRow(first.message.id).has_value());
  EXPECT_TRUE(storedRow(second.message.id).has_value()) << "written with the first of its burst";

  const auto beforeARead = toast();
  store->persistToastNotification(beforeARead);
  store->markAllAsRead();
  EXPECT_TRUE(storedRow(beforeARead.message.id).has_value()) << "written before the rows are read or changed";

  const auto atStop = toast();
  store->persistToastNotification(atStop);
  store->stop();
  EXPECT_TRUE(storedRow(atStop.message.id).has_value());
}

TEST_F(NotificationStoreTest, AToastWhoseRowCannotBeSavedIsStillLive) {
  const auto store = makeStore();
  breakTable();

  store->persistToastNotification(toast());
  loop.advance(NotificationStore::kToastRowDelay);  // its row is written then

  EXPECT_EQ(store->orderedToastEntries().size(), 1u);
  EXPECT_EQ(store->toastGeneration(), 1);
  EXPECT_TRUE(store->history().empty());
}

TEST_F(NotificationStoreTest, DismissingToastsCountsOnlyWhatEnded) {
  const auto store = makeStore();
  const auto first = toast("s1");
  store->persistToastNotification(first);
  store->persistToastNotification(toast("s1"));
  store->persistToastNotification(toast("s2"));
  countToastEvents(*store);

  store->dismissToastNotification(Uuid::random());
  store->dismissToastNotificationsForSession("s3");
  EXPECT_EQ(store->toastGeneration(), 3);
  EXPECT_TRUE(events.empty());

  store->dismissToastNotificationsForSession("s1");
  EXPECT_EQ(store->toastGeneration(), 4);
  EXPECT_EQ(store->orderedToastEntries().size(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"visible", "toasts"}));
  loop.advance(NotificationStore::kToastRowDelay);  // the rows are written then
  EXPECT_TRUE(storedRow(first.message.id).has_value());
}

TEST_F(NotificationStoreTest, ChannelsAreMadeOnceAndDoNothingOnceTheStoreIsGone) {
  auto store = makeStore();
  auto& lifecycle = store->interactionLifecycleChannel();
  EXPECT_EQ(&store->interactionResolutionChannel(), store->sharedInteractionResolutionChannel().get());
  EXPECT_EQ(&store->interactionLifecycleChannel(), &lifecycle);
  EXPECT_EQ(&store->notificationChannel(), &store->notificationChannel());

  const auto resolution = store->sharedInteractionResolutionChannel();
  const NotificationChannel toasts(store, loop.clock());
  store.reset();

  resolution->silentRemove(Uuid::random());
  toasts.showToast({.title = "Later", .duration = 1});
  EXPECT_EQ(NotificationRepository(queue, loop.clock()).totalCount(), 0);
}

TEST_F(NotificationStoreTest, LivenessIsCheckedEverySecondOnlyWhileTheStoreLives) {
  auto store = makeStore();
  EXPECT_EQ(loop.activeTimers(), 1u);
  store.reset();
  loop.advance(3);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::control

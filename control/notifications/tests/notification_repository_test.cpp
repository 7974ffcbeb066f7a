#include "control/notifications/notification_repository.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "account/app_database.h"
#include "account/testing/storage_fixture.h"
#include "platform/database_dates.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using platform::Date;
using platform::SqliteConnection;
using platform::SqliteStatement;
using platform::Uuid;

// 2024-05-01 12:00:00 UTC
constexpr Date kNoon = 1'714'564'800.0;

class NotificationRepositoryTest : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  NotificationRepositoryTest()
      : database(account::AppDatabase::open(storage, std::nullopt, clock)),
        queue(database, &database->dbQueue()),
        repository(queue, clock) {
    clock.setNow(kNoon);
  }

  static NotificationMessage request(Date createdAt,
                                     NotificationCategory category = NotificationCategory::permissionRequest,
                                     NotificationPriority priority = NotificationPriority::high,
                                     std::string sourceId = "claude-code") {
    return {.id = Uuid::random(),
            .kind = NotificationKind::request,
            .category = category,
            .priority = priority,
            .source = agents::AgentSource::claudeCode,
            .sourceId = std::move(sourceId),
            .title = "Bash",
            .body = "ls",
            .createdAt = createdAt,
            .resolution = ResolutionOutcome::pending,
            .isActive = true,
            .payloadType = "claude.permission",
            .payload = R"({"toolName":"Bash"})"};
  }

  static NotificationMessage toast(Date createdAt, std::string sourceId = "internal") {
    return {.id = Uuid::random(),
            .kind = NotificationKind::toast,
            .category = NotificationCategory::taskCompleted,
            .sourceId = std::move(sourceId),
            .title = "Done",
            .createdAt = createdAt,
            .isRead = true,
            .readAt = createdAt,
            .resolution = ResolutionOutcome::allowed,
            .resolvedAt = createdAt,
            .payloadType = "toast"};
  }

  void run(const std::string& sql, const std::vector<platform::SqliteValue>& values = {}) {
    queue->write([&](SqliteConnection& db) { db.run(sql, values); });
  }

  // The columns of the only row, each as "typeof:value".
  std::vector<std::string> storedColumns() {
    return queue->read([](SqliteConnection& db) {
      std::vector<std::string> names;
      SqliteStatement info(db, "SELECT name FROM pragma_table_info('notifications') ORDER BY cid");
      while (info.step()) names.push_back(info.text(0));
      std::string sql;
      for (const auto& name : names) {
        sql += (sql.empty() ? "" : " || '|' || ") + ("typeof(" + name + ") || ':' || ") +
               "CASE typeof(" + name + ") WHEN 'blob' THEN hex(" + name + ") ELSE ifnull(" + name + ", '') END";
      }
      SqliteStatement row(db, "SELECT " + sql + " FROM notifications");
      EXPECT_TRUE(row.step());
      std::vector<std::string> columns;
      std::string all = row.text(0);
      for (std::size_t start = 0;;) {
        const auto bar = all.find('|', start);
        columns.push_back(all.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
      return columns;
    });
  }

  static std::vector<Uuid> ids(const std::vector<NotificationMessage>& rows) {
    std::vector<Uuid> result;
    for (const auto& row : rows) result.push_back(row.id);
    return result;
  }

  std::shared_ptr<account::AppDatabase> database;
  std::shared_ptr<platform::DatabaseQueue> queue;
  NotificationRepository repository;
};

TEST_F(NotificationRepositoryTest, WritesEveryColumnInItsStoredForm) {
  auto row = request(kNoon + 0.1234);
  row.id = Uuid::parse("0A1B2C3D-0000-4000-8000-00000000ABCD").value();
  row.snoozedUntil = kNoon + 60;
  repository.save(row);

  EXPECT_EQ(storedColumns(), (std::vector<std::string>{
                                 "blob:0A1B2C3D00004000800000000000ABCD",
                                 "text:permission",
                                 "text:permission_request",
                                 "text:high",
                                 "text:claudeCode",
                                 "text:claude-code",
                                 "text:Bash",
                                 "text:ls",
                                 "text:2024-05-01 12:00:00.123",
                                 "integer:0",
                                 "null:",
                                 "text:pending",
                                 "null:",
                                 "text:2024-05-01 12:01:00.000",
                                 "null:",
                                 "integer:1",
                                 "text:claude.permission",
                                 "blob:7B22746F6F6C4E616D65223A2242617368227D",
                             }));
}

TEST_F(NotificationRepositoryTest, ReadsBackWhatItWroteAndTheOtherAcceptedForms) {
  const auto row = toast(kNoon + 0.5);
  repository.save(row);
  EXPECT_EQ(repository.latest(), row);

  // A finer fraction does not survive the stored form.
  auto fine = toast(kNoon + 10.0004);
  repository.save(fine);
  const auto readBack = repository.latest().value();
  EXPECT_NE(readBack, fine);
  EXPECT_EQ(platform::formatDatabaseDate(readBack.createdAt), "2024-05-01 12:00:10.000");

  // Text ids, numeric dates, the request kinds of other writers, unknown agents.
  run("DELETE FROM notifications");
  run("INSERT INTO notifications (id, kind, category, priority, source, source_id, title, created_at, is_read, "
      "resolution, is_active, payload_type) VALUES ('0a1b2c3d-0000-4000-8000-00000000abcd', 'question', "
      "'elicitation_dialog', 'low', 'someAgent', 'x', 't', 1714564800.25, 0, 'pending', 0, 'claude.elicitation')");
  const auto other = repository.latest().value();
  EXPECT_EQ(other.id.text(), "0A1B2C3D-0000-4000-8000-00000000ABCD");
  EXPECT_EQ(other.kind, NotificationKind::request);
  EXPECT_EQ(other.source, agents::AgentSource::unknown);
  EXPECT_EQ(other.createdAt, kNoon + 0.25);
  EXPECT_EQ(other.payload, std::nullopt);

  // The next write of that row stores the request kind and the 16-byte id.
  repository.update(other.id, [](NotificationMessage& message) { message.isRead = true; });
  const auto columns = storedColumns();
  EXPECT_EQ(columns[0], "blob:0A1B2C3D00004000800000000000ABCD");
  EXPECT_EQ(columns[1], "text:permission");
  EXPECT_EQ(columns[9], "integer:1");
  EXPECT_EQ(repository.totalCount(), 1);
}

TEST_F(NotificationRepositoryTest, ARowThatDoesNotDecodeIsSkippedAndLogged) {
  const auto good = request(kNoon - 10);
  repository.save(good);
  const struct {
    const char* column;
    const char* value;
  } damages[] = {
      {"category", "'no_such_category'"},
      {"priority", "'extreme'"},
      {"resolution", "'maybe'"},
      {"created_at", "'yesterday'"},
      {"id", "x'0102'"},
  };
  for (const auto& damage : damages) {
    auto bad = request(kNoon - 5);
    repository.save(bad);
    run(std::string("UPDATE notifications SET ") + damage.column + "=" + damage.value + " WHERE id=?",
        {platform::SqliteBlob{std::string(reinterpret_cast<const char*>(bad.id.bytes().data()), 16)}});
    platform::testing::CapturedLog log;
    const auto snapshots = repository.loadSnapshots(kNoon);
    EXPECT_EQ(ids(snapshots.pending), std::vector<Uuid>{good.id}) << damage.column;
    EXPECT_EQ(snapshots.counts.pendingTotal, 1) << damage.column;
    EXPECT_EQ(snapshots.unread, 2) << damage.column;
    EXPECT_TRUE(log.contains("[NotificationRepository] skipped row")) << damage.column;
    EXPECT_TRUE(log.contains(damage.column)) << damage.column;
    run("DELETE FROM notifications WHERE rowid != (SELECT min(rowid) FROM notifications)");
  }
}

TEST_F(NotificationRepositoryTest, PendingListIsOrderedByCategoryPriorityThenAge) {
  using enum NotificationCategory;
  using enum NotificationPriority;
  const auto idle = request(kNoon - 100, idleAlert, urgent);
  const auto question = request(kNoon - 1, elicitationDialog, low);
  const auto urgentRequest = request(kNoon - 2, permissionRequest, urgent);
  const auto olderHigh = request(kNoon - 50, permissionRequest, high);
  const auto newerHigh = request(kNoon - 40, permissionRequest, high);
  const auto normalRequest = request(kNoon - 60, permissionRequest, normal);
  const auto lowRequest = request(kNoon - 70, permissionRequest, low);
  for (const auto& row : {idle, question, urgentRequest, olderHigh, newerHigh, normalRequest, lowRequest}) {
    repository.save(row);
  }
  EXPECT_EQ(ids(repository.loadSnapshots(kNoon).pending),
            (std::vector<Uuid>{question.id, urgentRequest.id, olderHigh.id, newerHigh.id, normalRequest.id,
                               lowRequest.id, idle.id}));
}

TEST_F(NotificationRepositoryTest, SetsAndCountersFollowTheirRules) {
  auto snoozed = request(kNoon - 30, NotificationCategory::permissionRequest, NotificationPriority::high, "codex");
  snoozed.snoozedUntil = kNoon;
  auto ask = request(kNoon - 20, NotificationCategory::pluginNotification, NotificationPriority::normal, "plugin");
  ask.payloadType = "ask";
  auto archived = request(kNoon - 10);
  archived.archivedAt = kNoon - 5;
  const auto question =
      request(kNoon - 9, NotificationCategory::elicitationDialog, NotificationPriority::high, "codex");
  const auto permission = request(kNoon - 8);
  auto unreadToast = toast(kNoon - 7, "app");
  unreadToast.isRead = false;
  for (const auto& row : {snoozed, ask, archived, question, permission, unreadToast}) repository.save(row);
  for (int i = 0; i < 60; ++i) repository.save(toast(kNoon - 1000 + i));

  const auto snapshots = repository.loadSnapshots(kNoon);
  EXPECT_EQ(ids(snapshots.pending), (std::vector<Uuid>{question.id, permission.id}));
  ASSERT_EQ(snapshots.history.size(), 50u);
  EXPECT_EQ(snapshots.history.front().id, unreadToast.id);
  EXPECT_EQ(snapshots.history.back().createdAt, kNoon - 1000 + 11);
  EXPECT_EQ(snapshots.unread, 5);
  EXPECT_EQ(snapshots.counts, (NotificationCounts{.pendingTotal = 2,
                                                  .activeRequests = 1,
                                                  .activeElicitations = 1,
                                                  .unread = 5,
                                                  .activeBySource = {{"claude-code", 1}, {"codex", 1}},
                                                  .unreadBySource = {{"app", 1}, {"claude-code", 1}, {"codex", 2},
                                                                     {"plugin", 1}}}));

  // One millisecond later the snooze is over.
  EXPECT_EQ(repository.loadSnapshots(kNoon + 0.001).counts.activeBySource.at("codex"), 2);

  auto inactive = request(kNoon - 3);
  inactive.isActive = false;
  repository.save(inactive);
  const auto active = ids(repository.activePendingRowsExcludingAsks());
  EXPECT_EQ(std::set<Uuid>(active.begin(), active.end()), (std::set<Uuid>{snoozed.id, question.id, permission.id}));
}

TEST_F(NotificationRepositoryTest, SavesABatchWithEveryRowsOwnValues) {
  auto edited = toast(kNoon - 30);
  const std::vector<NotificationMessage> first = {toast(kNoon - 20), edited, request(kNoon - 10)};
  repository.save(first);
  edited.title = "Edit";
  edited.body = std::nullopt;
  const std::vector<NotificationMessage> second = {edited, toast(kNoon)};
  repository.save(second);
  EXPECT_EQ(repository.totalCount(), 4);
  EXPECT_EQ(repository.latest(), second.back());
  const auto snapshots = repository.loadSnapshots(kNoon);
  EXPECT_EQ(ids(snapshots.pending), std::vector<Uuid>{first.back().id});
  EXPECT_EQ(snapshots.history, (std::vector<NotificationMessage>{second.back(), first.front(), edited}));
}

TEST_F(NotificationRepositoryTest, SaveReplacesAndUpdateChangesOneRow) {
  auto row = request(kNoon - 10);
  repository.save(row);
  row.title = "Edit";
  row.body = std::nullopt;
  repository.save(row);
  EXPECT_EQ(repository.totalCount(), 1);
  EXPECT_EQ(repository.latest(), row);

  repository.update(row.id, [&](NotificationMessage& message) {
    message.resolution = ResolutionOutcome::denied;
    message.resolvedAt = kNoon;
  });
  row.resolution = ResolutionOutcome::denied;
  row.resolvedAt = kNoon;
  EXPECT_EQ(repository.latest(), row);

  platform::testing::CapturedLog log;
  const auto missing = Uuid::parse("ABCDEF12-0000-4000-8000-000000000000").value();
  repository.update(missing, [](NotificationMessage& message) { message.title = "never"; });
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[NotificationRepository] update: row not found for id=ABCDEF12"});
  EXPECT_EQ(repository.latest(), row);
}

TEST_F(NotificationRepositoryTest, ClosesLeftOverPendingRowsAndMarksAllRead) {
  const auto waiting = request(kNoon - 10);
  auto snoozedAsk = request(kNoon - 9);
  snoozedAsk.payloadType = "ask";
  snoozedAsk.snoozedUntil = kNoon + 600;
  auto archived = request(kNoon - 8);
  archived.archivedAt = kNoon - 1;
  auto readEarlier = request(kNoon - 7);
  readEarlier.isRead = true;
  readEarlier.readAt = kNoon - 5;
  for (const auto& row : {waiting, snoozedAsk, archived, readEarlier}) repository.save(row);

  clock.setNow(kNoon + 30);
  repository.reconcileOrphanedPending();
  const auto rows = queue->read([](SqliteConnection& db) {
    std::vector<std::string> result;
    SqliteStatement statement(
        db, "SELECT resolution, is_active, is_read, ifnull(resolved_at, '-'), ifnull(read_at, '-') FROM notifications "
            "ORDER BY created_at");
    while (statement.step()) {
      result.push_back(statement.text(0) + " " + statement.text(1) + " " + statement.text(2) + " " +
                       statement.text(3) + " " + statement.text(4));
    }
    return result;
  });
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "unknown 0 1 2024-05-01 12:00:30.000 2024-05-01 12:00:30.000",
                      "unknown 0 1 2024-05-01 12:00:30.000 2024-05-01 12:00:30.000",
                      "pending 1 0 - -",
                      "unknown 0 1 2024-05-01 12:00:30.000 2024-05-01 11:59:55.000",
                  }));
  EXPECT_TRUE(repository.loadSnapshots(kNoon + 30).pending.empty());

  repository.save(request(kNoon + 40));
  clock.setNow(kNoon + 50);
  repository.markAllAsRead();
  const auto snapshots = repository.loadSnapshots(kNoon + 50);
  EXPECT_EQ(snapshots.unread, 0);
  EXPECT_EQ(snapshots.pending.at(0).readAt, kNoon + 50);
  EXPECT_EQ(snapshots.history.front().readAt, kNoon - 5) << "a read time it had is kept";
  EXPECT_EQ(queue->read([](SqliteConnection& db) {
    return db.integer("SELECT is_read FROM notifications WHERE archived_at IS NOT NULL");
  }),
            0) << "archived rows stay unread";
}

TEST_F(NotificationRepositoryTest, EmptyTableAndFailedReads) {
  EXPECT_EQ(repository.totalCount(), 0);
  EXPECT_EQ(repository.latest(), std::nullopt);
  EXPECT_EQ(repository.loadSnapshots(kNoon).counts, NotificationCounts{});

  run("DROP TABLE notifications");
  EXPECT_EQ(repository.totalCount(), 0);
  EXPECT_EQ(repository.latest(), std::nullopt);
  EXPECT_THROW(repository.loadSnapshots(kNoon), platform::SqliteError);
  EXPECT_THROW(repository.save(request(kNoon)), platform::SqliteError);
}

}  // namespace
}  // namespace tovix::control

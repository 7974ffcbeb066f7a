#include "account/app_database.h"

#include <gtest/gtest.h>

#include "account/app_database_schema.h"
#include "account/testing/storage_fixture.h"
#include "platform/log.h"

namespace tovix::account {
namespace {

using platform::DatabaseQueue;
using platform::SqliteConnection;
using platform::SqliteStatement;
using testing::writeText;

class AppDatabaseTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  std::shared_ptr<AppDatabase> open(const std::optional<std::string>& userId = std::nullopt) {
    return AppDatabase::open(storage, userId, clock);
  }
  static std::vector<std::string> column(DatabaseQueue& queue, const std::string& sql) {
    return queue.read([&](SqliteConnection& db) {
      std::vector<std::string> values;
      SqliteStatement statement(db, sql);
      while (statement.step()) values.push_back(statement.optionalText(0).value_or("NULL"));
      return values;
    });
  }
  static std::vector<std::string> schema(DatabaseQueue& queue) {
    return column(queue, "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master "
                         "WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
  }
};

TEST_F(AppDatabaseTest, NewAnonymousDatabaseIsInTheRootInWalModeWithEveryMigration) {
  const auto database = open();
  EXPECT_EQ(database->directory(), root());
  EXPECT_FALSE(database->ownerUserId());
  EXPECT_TRUE(std::filesystem::exists(root() / "tovix.db"));
  auto& queue = database->dbQueue();
  EXPECT_EQ(column(queue, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(column(queue, "PRAGMA synchronous"), std::vector<std::string>{"2"});
  EXPECT_EQ(column(queue, "SELECT identifier FROM schema_migrations ORDER BY rowid"),
            std::vector<std::string>(kAppDatabaseMigrations.begin(), kAppDatabaseMigrations.end()));
  EXPECT_EQ(column(queue, "SELECT name FROM pragma_table_info('notifications')").back(), "payload");
  EXPECT_EQ(column(queue, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'"),
            std::vector<std::string>{"11"});
}

TEST_F(AppDatabaseTest, FileLeftAtEachOlderStepEndsWithTheSameSchemaAndKeepsItsRows) {
  const auto expected = schema(open()->dbQueue());
  for (std::size_t applied = 0; applied < kAppDatabaseMigrations.size(); ++applied) {
    const auto userId = "step" + std::to_string(applied);
    const auto folder = root() / userId;
    std::filesystem::create_directories(folder);
    {
      DatabaseQueue old(folder / "tovix.db");
      migrateAppDatabase(old, applied);
      if (applied > 0) {
        old.write([](SqliteConnection& db) {
          db.run("INSERT INTO token_events (session_id, timestamp) VALUES ('s', 1)");
        });
      }
    }
    const auto database = open(userId);
    EXPECT_EQ(schema(database->dbQueue()), expected) << applied;
    EXPECT_EQ(column(database->dbQueue(), "SELECT count(*) FROM token_events"),
              std::vector<std::string>{applied > 0 ? "1" : "0"})
        << applied;
  }
}

TEST_F(AppDatabaseTest, ReopeningAMigratedFileChangesNothing) {
  auto first = open("u1");
  first->dbQueue().write([](SqliteConnection& db) {
    db.run("INSERT INTO notifications (id, kind, category, source, source_id, title, created_at, payload_type) "
           "VALUES ('n1', 'k', 'c', 'claude', 'unknown', 't', 'now', 'p')");
  });
  const auto changesBefore = first->dbQueue().read([](SqliteConnection& db) {
    return db.integer("PRAGMA data_version");
  });
  const auto second = open("u1");
  EXPECT_EQ(column(second->dbQueue(), "SELECT source_id FROM notifications"), std::vector<std::string>{"unknown"});
  EXPECT_EQ(first->dbQueue().read([](SqliteConnection& db) { return db.integer("PRAGMA data_version"); }),
            changesBefore)
      << "the second open wrote to the file";
}

TEST_F(AppDatabaseTest, TablesThatPredateTheMigrationsGetTheirNewColumns) {
  const auto folder = root() / "legacy";
  std::filesystem::create_directories(folder);
  {
    DatabaseQueue old(folder / "tovix.db");
    old.read([](SqliteConnection& db) {
      db.execute(R"sql(
        CREATE TABLE token_events (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id TEXT NOT NULL, model TEXT,
          input_tokens INTEGER NOT NULL DEFAULT 0, output_tokens INTEGER NOT NULL DEFAULT 0,
          cache_read_tokens INTEGER NOT NULL DEFAULT 0, cache_creation_tokens INTEGER NOT NULL DEFAULT 0,
          timestamp REAL NOT NULL);
        INSERT INTO token_events (session_id, input_tokens, timestamp) VALUES ('s1', 5, 10);
        CREATE TABLE notifications (id TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, category TEXT NOT NULL,
          priority TEXT NOT NULL DEFAULT 'normal', source TEXT NOT NULL, title TEXT NOT NULL, body TEXT,
          created_at TEXT NOT NULL, is_read INTEGER NOT NULL DEFAULT 0, read_at TEXT,
          resolution TEXT NOT NULL DEFAULT 'pending', resolved_at TEXT, snoozed_until TEXT, archived_at TEXT,
          is_active INTEGER NOT NULL DEFAULT 0, payload_type TEXT NOT NULL, payload BLOB);
        INSERT INTO notifications (id, kind, category, source, title, created_at, payload_type)
          VALUES ('a', 'k', 'c', 'codex', 't', 'x', 'p'), ('b', 'k', 'c', 'claude', 't', 'x', 'p');
      )sql");
    });
  }
  const auto database = open("legacy");
  auto& queue = database->dbQueue();
  EXPECT_EQ(column(queue, "SELECT ifnull(source, 'NULL') || ',' || ifnull(project, 'NULL') || ',' || input_tokens "
                          "FROM token_events"),
            std::vector<std::string>{"NULL,NULL,5"});
  EXPECT_EQ(column(queue, "SELECT source_id FROM notifications ORDER BY id"),
            (std::vector<std::string>{"codex", "claude"}));
  EXPECT_EQ(column(queue, "SELECT count(*) FROM sqlite_master WHERE name = 'idx_notifications_source_id'"),
            std::vector<std::string>{"1"});
}

TEST_F(AppDatabaseTest, OpeningRemovesLegacyFilesFromTheRootOnly) {
  writeText(root() / "notifications.db", "x");
  writeText(root() / "events.json", "x");
  writeText(root() / "notifications.json" / "inner" / "file", "x");
  writeText(root() / "u1" / "events.json", "x");
  writeText(root() / "keep.json", "x");

  open("u1");

  for (const char* gone : {"notifications.db", "events.json", "notifications.json"}) {
    EXPECT_FALSE(std::filesystem::exists(root() / gone)) << gone;
  }
  EXPECT_TRUE(std::filesystem::exists(root() / "u1" / "events.json"));
  EXPECT_TRUE(std::filesystem::exists(root() / "keep.json"));
}

TEST_F(AppDatabaseTest, FailureToOpenLogsAndThrowsWithoutCleanup) {
  std::vector<std::string> lines;
  platform::LogCapture capture([&](platform::LogStream, const std::string& line) {
    if (line.starts_with("[AppDatabase]")) lines.push_back(line);
  });
  writeText(root() / "events.json", "x");
  writeText(root() / "blocked", "a file where the folder should be");
  // A user folder that is a plain file, and an id that cannot name a folder.
  for (const std::string userId : {"blocked", "a/b"}) {
    EXPECT_THROW(open(userId), AppDatabaseOpenError) << userId;
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("[AppDatabase] could not open " + (root() / "blocked" / "tovix.db").string() + ": "))
      << lines[0];
  EXPECT_TRUE(lines[1].starts_with("[AppDatabase] could not open tovix.db: ")) << lines[1];
  EXPECT_TRUE(std::filesystem::exists(root() / "events.json"));
}

TEST_F(AppDatabaseTest, WriteRollsBackWhenItsWorkThrows) {
  const auto database = open();
  auto& queue = database->dbQueue();
  EXPECT_THROW(queue.write([](SqliteConnection& db) {
    db.run("INSERT INTO file_offsets (key, offset) VALUES (?, ?)", {std::string("k"), std::int64_t{4}});
    db.run("INSERT INTO file_offsets (key, offset) VALUES (?, ?)", {std::string("k"), std::int64_t{5}});
  }),
               platform::SqliteError);
  EXPECT_EQ(column(queue, "SELECT count(*) FROM file_offsets"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace tovix::account

#include "account/anonymous_account_transfer.h"

#include <gtest/gtest.h>

#include "account/app_database.h"
#include "account/testing/storage_fixture.h"

namespace tovix::account {
namespace {

using platform::SqliteConnection;
using platform::SqliteValue;
using Result = AnonymousAccountTransferResult;

class AnonymousAccountTransferTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  std::shared_ptr<AppDatabase> open(const std::optional<std::string>& userId = std::nullopt) {
    return AppDatabase::open(storage, userId, clock);
  }
  static std::int64_t count(AppDatabase& database, const std::string& sql) {
    return database.dbQueue().read([&](SqliteConnection& db) { return db.integer(sql).value_or(-1); });
  }
  static void run(AppDatabase& database, const std::string& sql, const std::vector<SqliteValue>& values = {}) {
    database.dbQueue().write([&](SqliteConnection& db) { db.run(sql, values); });
  }
  static void addNotification(AppDatabase& database, const std::string& id, const std::string& title) {
    run(database,
        "INSERT INTO notifications (id, kind, category, source, title, created_at, payload_type) "
        "VALUES (?, 'k', 'c', 'claude', ?, 'now', 'p')",
        {id, title});
  }
  // One row in each table the transfer moves, and the totals row.
  static void fill(AppDatabase& anonymous) {
    run(anonymous, "INSERT INTO token_events (session_id, input_tokens, timestamp, source) VALUES ('s', 3, 1, 'x')");
    run(anonymous, "INSERT INTO file_offsets (key, offset) VALUES ('f', 9)");
    addNotification(anonymous, "n1", "anonymous");
    run(anonymous, "INSERT INTO app_installs (id, app_id, version, runtime_kind, installed_at, updated_at) "
                   "VALUES ('i', 'a', '1', 'r', 't', 't')");
    run(anonymous, "INSERT INTO app_settings (app_install_id, key, value, updated_at) VALUES ('i', 'k', 'v', 't')");
    run(anonymous, "INSERT INTO app_activity (app_install_id, event_kind, created_at) VALUES ('i', 'e', 't')");
    run(anonymous, "INSERT INTO token_totals (key, lifetime_tokens, initialized) VALUES ('global', 3, 1)");
  }
  static std::int64_t rowsInMovedTables(AppDatabase& database) {
    std::int64_t total = 0;
    for (const char* table : {"token_events", "file_offsets", "notifications", "app_installs", "app_settings",
                              "app_activity", "token_totals"}) {
      total += count(database, std::string("SELECT count(*) FROM ") + table);
    }
    return total;
  }
};

TEST_F(AnonymousAccountTransferTest, MovesEveryTableAndLeavesTheAnonymousDatabaseEmpty) {
  const auto anonymous = open();
  fill(*anonymous);
  const auto account = open("u1");
  run(*account, "INSERT INTO token_totals (key, lifetime_tokens, initialized) VALUES ('global', 50, 1)");

  EXPECT_EQ(account->transferAnonymousAccountRows(*anonymous), Result::transferred);

  EXPECT_EQ(rowsInMovedTables(*anonymous), 0);
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM anonymous_account_transfer_claim"), 0);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM token_events WHERE source = 'x' AND input_tokens = 3"), 1);
  EXPECT_EQ(count(*account, "SELECT offset FROM file_offsets WHERE key = 'f'"), 9);
  for (const char* table : {"notifications", "app_installs", "app_settings", "app_activity"}) {
    EXPECT_EQ(count(*account, std::string("SELECT count(*) FROM ") + table), 1) << table;
  }
  EXPECT_EQ(count(*account, "SELECT count(*) FROM token_totals"), 0) << "the ledger rebuilds its totals";
  EXPECT_EQ(count(*account, "SELECT count(*) FROM account_transfer_receipts WHERE source_kind = 'anonymous'"), 1);
}

TEST_F(AnonymousAccountTransferTest, ConflictingNotificationKeepsTheAccountsVersion) {
  const auto anonymous = open();
  addNotification(*anonymous, "n1", "anonymous");
  addNotification(*anonymous, "n2", "only anonymous");
  const auto account = open("u1");
  addNotification(*account, "n1", "account");

  EXPECT_EQ(account->transferAnonymousAccountRows(*anonymous), Result::transferred);

  EXPECT_EQ(count(*account, "SELECT count(*) FROM notifications WHERE id = 'n1' AND title = 'account'"), 1);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM notifications"), 2);
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM notifications"), 0);
}

TEST_F(AnonymousAccountTransferTest, NothingToMove) {
  const auto anonymous = open();
  run(*anonymous, "INSERT INTO token_totals (key, lifetime_tokens) VALUES ('global', 7)");
  const auto account = open("u1");

  EXPECT_EQ(account->transferAnonymousAccountRows(*anonymous), Result::noData);
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM token_totals"), 1) << "a totals row alone is no data";
  EXPECT_EQ(count(*account, "SELECT count(*) FROM account_transfer_receipts"), 0);

  const auto sameFolder = open("u1");
  EXPECT_EQ(account->transferAnonymousAccountRows(*sameFolder), Result::noData);
  const auto anonymousAgain = open();
  EXPECT_EQ(anonymous->transferAnonymousAccountRows(*anonymousAgain), Result::noData);
}

TEST_F(AnonymousAccountTransferTest, WrongDirectionsThrowBeforeTouchingAnything) {
  const auto anonymous = open();
  fill(*anonymous);
  const auto account = open("u1");
  const auto other = open("u2");

  using Kind = AccountImportError::Kind;
  const auto kindOf = [](auto&& attempt) {
    try {
      attempt();
    } catch (const AccountImportError& error) {
      return std::optional(error.kind());
    }
    return std::optional<Kind>();
  };
  EXPECT_EQ(kindOf([&] { open()->transferAnonymousAccountRows(*other); }), Kind::destinationIsAnonymous);
  EXPECT_EQ(kindOf([&] { account->transferAnonymousAccountRows(*other); }), Kind::sourceIsSignedInAccount);
  EXPECT_EQ(kindOf([&] { account->copyClaimedAnonymousAccountRows(*anonymous, {"id", "u2"}); }),
            Kind::destinationAccountMismatch);
  EXPECT_STREQ(AccountImportError(Kind::destinationIsAnonymous).what(),
               "Anonymous account data can only be imported into a signed-in account.");
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM anonymous_account_transfer_claim"), 0);
  EXPECT_EQ(rowsInMovedTables(*account), 0);
}

TEST_F(AnonymousAccountTransferTest, RowsClaimedForOneAccountNeverGoToAnother) {
  const auto anonymous = open();
  fill(*anonymous);
  const auto first = open("a");
  const auto claim = anonymous->claimAnonymousAccountRows("a");
  ASSERT_TRUE(std::holds_alternative<AnonymousAccountTransferClaim>(claim));
  EXPECT_EQ(std::get<AnonymousAccountTransferClaim>(claim).id.size(), 36u);

  const auto second = open("b");
  EXPECT_EQ(second->transferAnonymousAccountRows(*anonymous), Result::pendingForDifferentAccount);
  EXPECT_EQ(rowsInMovedTables(*second), 0);
  EXPECT_EQ(rowsInMovedTables(*anonymous), 7);

  EXPECT_EQ(first->transferAnonymousAccountRows(*anonymous), Result::transferred);
  EXPECT_EQ(count(*first, "SELECT count(*) FROM notifications"), 1);
  EXPECT_EQ(rowsInMovedTables(*anonymous), 0);
}

TEST_F(AnonymousAccountTransferTest, InterruptedAfterTheCopyResumesWithoutCopyingTwice) {
  const auto anonymous = open();
  fill(*anonymous);
  const auto account = open("u1");
  const auto claim = std::get<AnonymousAccountTransferClaim>(anonymous->claimAnonymousAccountRows("u1"));
  account->copyClaimedAnonymousAccountRows(*anonymous, claim);
  // The process ended here, before the completion.

  EXPECT_EQ(account->transferAnonymousAccountRows(*anonymous), Result::transferred);

  EXPECT_EQ(count(*account, "SELECT count(*) FROM token_events"), 1);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM app_activity"), 1);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM account_transfer_receipts"), 1);
  EXPECT_EQ(rowsInMovedTables(*anonymous), 0);
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM anonymous_account_transfer_claim"), 0);
}

TEST_F(AnonymousAccountTransferTest, FailedCopyLeavesNoTraceAndKeepsTheClaim) {
  const auto anonymous = open();
  fill(*anonymous);
  const auto account = open("u1");
  run(*account, "CREATE TRIGGER refuse BEFORE INSERT ON account_transfer_receipts BEGIN SELECT RAISE(ABORT, 'x'); END");

  EXPECT_THROW(account->transferAnonymousAccountRows(*anonymous), platform::SqliteError);
  EXPECT_EQ(rowsInMovedTables(*account), 0);
  EXPECT_EQ(count(*anonymous, "SELECT count(*) FROM anonymous_account_transfer_claim"), 1);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM pragma_database_list WHERE name = 'source_db'"), 0);

  run(*account, "DROP TRIGGER refuse");
  EXPECT_EQ(account->transferAnonymousAccountRows(*anonymous), Result::transferred);
  EXPECT_EQ(count(*account, "SELECT count(*) FROM token_events"), 1);
}

}  // namespace
}  // namespace tovix::account

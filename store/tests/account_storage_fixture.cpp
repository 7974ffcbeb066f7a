#include "store/tests/account_storage_fixture.h"

namespace tovix::store::testing {

namespace {
std::string describe(const std::optional<std::string>& userId) { return userId.value_or("signed-out"); }

std::string describe(const AccountStorageTransition::Database& database) {
  return database ? describe(database->ownerUserId()) : "no-database";
}
}  // namespace

AccountStorageFixture::AccountStorageFixture()
    : paths(home.path()),
      defaults(platform::Defaults::appSuite(paths, main.clock())),
      storage(paths, *defaults, main.clock()),
      setupRecord(*defaults) {}

void AccountStorageFixture::signIn(const std::string& userId) {
  defaults->set(account::LocalStorage::kUserIdKey, userId);
}

AccountStorageTransition& AccountStorageFixture::transition() {
  if (transition_) return *transition_;
  const auto slot = [this](std::string name) {
    return [this, name](const std::optional<std::string>& userId) { calls.push_back(name + ":" + describe(userId)); };
  };
  const auto databaseSlot = [this](std::string name) {
    return [this, name](const AccountStorageTransition::Database& database) {
      calls.push_back(name + ":" + describe(database));
    };
  };
  transition_ = std::make_unique<AccountStorageTransition>(AccountStorageTransition::Dependencies{
      .main = main,
      .background = background,
      .storage = storage,
      .clock = main.clock(),
      .appDefaults = *defaults,
      .setupRecord = setupRecord,
      .database = open(storage.currentUserId()),
      .bindings = {.bindNotifications = databaseSlot("notifications"),
                   .bindTokenLedger = databaseSlot("ledger"),
                   .reloadMascots = slot("mascots"),
                   .reloadSessions = slot("sessions"),
                   .restoreActiveMascot = slot("active"),
                   .reconcileOrphanedPendingNotifications =
                       [this](const std::string& userId) { calls.push_back("reconcile:" + userId); }},
      .clearSetupAllowance = [this] { calls.emplace_back("allowance"); },
      // What the runtime sees of the last user the stores were moved to.
      .startRuntimeForCurrentSetupGate =
          [this] {
            const auto version = setupRecord.completedVersion(transition_->accountDatabaseUserId());
            calls.push_back("runtime:" + std::to_string(version));
          }});
  return *transition_;
}

void AccountStorageFixture::settle() {
  while (main.runPending() + background.runPending() > 0) {
  }
}

bool AccountStorageFixture::prepare(const std::string& userId) {
  const auto result = start(transition().prepareAccountStorageAfterSignIn(userId));
  settle();
  return result->value();
}

std::shared_ptr<account::AppDatabase> AccountStorageFixture::open(const std::optional<std::string>& userId) {
  return account::AppDatabase::open(storage, userId, main.clock());
}

void AccountStorageFixture::recordNotification(const std::optional<std::string>& userId, const std::string& id) {
  open(userId)->dbQueue().write([&](platform::SqliteConnection& db) {
    db.run("INSERT INTO notifications (id, kind, category, source, title, created_at, payload_type) "
           "VALUES (?, 'k', 'c', 'claude', 't', 'now', 'p')",
           {id});
  });
}

std::int64_t AccountStorageFixture::notificationCount(const std::optional<std::string>& userId) {
  return open(userId)->dbQueue().read(
      [](platform::SqliteConnection& db) { return db.integer("SELECT count(*) FROM notifications").value_or(-1); });
}

std::filesystem::path AccountStorageFixture::databaseFile(const std::string& userId) {
  return paths.appDataFolder() / userId / account::AppDatabase::kFileName;
}

// A folder where the database file belongs cannot be opened as one.
void AccountStorageFixture::blockDatabase(const std::string& userId) {
  std::filesystem::create_directories(databaseFile(userId));
}

void AccountStorageFixture::unblockDatabase(const std::string& userId) {
  std::filesystem::remove(databaseFile(userId));
}

}  // namespace tovix::store::testing

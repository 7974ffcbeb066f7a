#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/app_database.h"
#include "account/testing/storage_fixture.h"
#include "agents/claude_account_registry.h"
#include "control/interactions/plan_file_loader.h"
#include "control/store/notification_store.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"

namespace tovix::control::testing {

// A store over a real per-user database in a temporary home, on a manual
// loop, recording which observed fields it reported.
class NotificationStoreFixture : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  NotificationStoreFixture()
      : database(account::AppDatabase::open(storage, std::nullopt, clock)),
        queue(database, &database->dbQueue()),
        claudeAccounts(*defaults, home.path(), notifications),
        plans(PlanFileLoader::create({loop, loop, home.path(), [] { return std::vector<std::filesystem::path>{}; }})) {}

  std::shared_ptr<NotificationStore> makeStore() {
    auto made = NotificationStore::create({loop, loop.clock(), plans, claudeAccounts}, queue);
    fields = made->changed.connect([this](NotificationStore::Field field) { changes.push_back(field); });
    return made;
  }

  std::optional<NotificationMessage> storedRow(const platform::Uuid& id) {
    const NotificationRepository repository(queue, loop.clock());
    for (const auto& list : {repository.loadSnapshots(1e12).pending, repository.loadSnapshots(1e12).history}) {
      for (const auto& row : list) {
        if (row.id == id) return row;
      }
    }
    return std::nullopt;
  }

  platform::ManualLoop loop;
  std::shared_ptr<account::AppDatabase> database;
  std::shared_ptr<platform::DatabaseQueue> queue;
  platform::NotificationCenter notifications;
  agents::ClaudeAccountRegistry claudeAccounts;
  std::shared_ptr<PlanFileLoader> plans;
  std::vector<NotificationStore::Field> changes;
  platform::ScopedConnection fields;
};

}  // namespace tovix::control::testing

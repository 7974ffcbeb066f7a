#include "control/notifications/app_inbox_store.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json_text.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::control {
namespace {

const platform::Uuid kMascot = *platform::Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3");

InboxEntry entry(std::string title, InboxKind kind = InboxKind::announcement,
                 std::optional<InboxAction> action = std::nullopt) {
  return {.id = platform::Uuid::random(), .kind = kind, .title = std::move(title), .body = "body",
          .createdAt = 1'750'000'000.0, .action = std::move(action)};
}

InboxAction openMascot(platform::Uuid id) { return {InboxAction::OpenMascot{id}}; }

class AppInboxStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Defaults> openDefaults() {
    return std::make_unique<platform::Defaults>(folder_ / "defaults.json", clock_);
  }
  nlohmann::json storedList(platform::Defaults& defaults) {
    const auto bytes = defaults.data(AppInboxStore::kDefaultsKey);
    EXPECT_TRUE(bytes);
    return *platform::parseJson(std::string(bytes->begin(), bytes->end()));
  }
  void store(platform::Defaults& defaults, const std::string& text) {
    defaults.set(AppInboxStore::kDefaultsKey, platform::Bytes(text.begin(), text.end()));
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'760'000'000.0};
};

TEST_F(AppInboxStoreTest, NewestFirstCappedAtFiftyAndReloadedWhole) {
  auto defaults = openDefaults();
  {
    AppInboxStore inbox(*defaults, clock_);
    for (int i = 0; i < 51; ++i) inbox.add(entry("entry " + std::to_string(i)));
    ASSERT_EQ(inbox.entries().size(), 50u);
    EXPECT_EQ(inbox.entries().front().title, "entry 50");
    EXPECT_EQ(inbox.entries().back().title, "entry 1");
  }
  AppInboxStore reloaded(*openDefaults(), clock_);
  ASSERT_EQ(reloaded.entries().size(), 50u);
  EXPECT_EQ(reloaded.entries().front().title, "entry 50");
}

TEST_F(AppInboxStoreTest, StoredListLongerThanCapLoadsWholeAndNextAddCuts) {
  auto defaults = openDefaults();
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) list.push_back(encodeInboxEntry(entry("old " + std::to_string(i))));
  store(*defaults, platform::compactText(list));

  AppInboxStore inbox(*defaults, clock_);
  EXPECT_EQ(inbox.entries().size(), 60u);
  inbox.add(entry("new"));
  EXPECT_EQ(inbox.entries().size(), 50u);
  EXPECT_EQ(inbox.entries().front().title, "new");
  EXPECT_EQ(inbox.entries().back().title, "old 48");
}

TEST_F(AppInboxStoreTest, DedupeKeyRemovesOnlyUnreadEntriesWithThatKey) {
  auto defaults = openDefaults();
  AppInboxStore inbox(*defaults, clock_);
  const auto update = entry("v2", InboxKind::mascotUpdated, openMascot(kMascot));
  inbox.add(entry("read one", InboxKind::mascotUpdated, openMascot(kMascot)));
  inbox.markRead(inbox.entries().front().id);
  for (int i = 0; i < 3; ++i) inbox.add(entry("unread", InboxKind::mascotUpdated, openMascot(kMascot)));
  inbox.add(entry("installed", InboxKind::mascotInstalled, openMascot(kMascot)));
  inbox.add(update, dedupeKey(update));

  std::vector<std::string> titles;
  for (const auto& held : inbox.entries()) titles.push_back(held.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"v2", "installed", "read one"}));

  // Without a key nothing is removed, even an identical entry.
  inbox.add(update);
  EXPECT_EQ(inbox.entries().size(), 4u);
}

TEST_F(AppInboxStoreTest, DedupeKeys) {
  const struct {
    InboxEntry entry;
    std::string key;
  } cases[] = {
      {entry("a", InboxKind::mascotUpdated, openMascot(kMascot)),
       "mascotUpdated:mascot:0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"},
      {entry("b", InboxKind::mascotInstalled, openMascot(kMascot)),
       "mascotInstalled:mascot:0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"},
      {entry("c", InboxKind::announcement, InboxAction{InboxAction::OpenURL{"https://example.com/a"}}),
       "announcement:url:https://example.com/a"},
      {entry("d", InboxKind::appUpdateAvailable, InboxAction{InboxAction::CheckForAppUpdate{}}), "appUpdateAvailable"},
      {entry("e", InboxKind::appUpdateAvailable), "appUpdateAvailable"},
  };
  for (const auto& c : cases) EXPECT_EQ(dedupeKey(c.entry), c.key) << c.entry.title;
}

TEST_F(AppInboxStoreTest, MarkReadKeepsFirstTimeAndSavesOnce) {
  auto defaults = openDefaults();
  AppInboxStore inbox(*defaults, clock_);
  inbox.add(entry("a"));
  inbox.add(entry("b"));
  const auto id = inbox.entries().back().id;
  int saves = 0;
  auto connection = defaults->observe(AppInboxStore::kDefaultsKey, [&] { ++saves; });

  inbox.markRead(id);
  clock_.advance(60);
  inbox.markRead(id);
  inbox.markRead(platform::Uuid::random());

  EXPECT_EQ(saves, 1);
  EXPECT_EQ(inbox.entries().back().readAt, 1'760'000'000.0);
  EXPECT_EQ(inbox.entries().back().title, "a");
  connection.disconnect();
}

TEST_F(AppInboxStoreTest, StoredFormOmitsAbsentKeysAndUsesReferenceDates) {
  auto defaults = openDefaults();
  AppInboxStore inbox(*defaults, clock_);
  auto withAction = entry("mascot", InboxKind::mascotInstalled, openMascot(kMascot));
  withAction.id = kMascot;
  inbox.add(withAction);
  inbox.add(entry("url", InboxKind::announcement, InboxAction{InboxAction::OpenURL{"https://example.com"}}));
  inbox.add(entry("update", InboxKind::appUpdateAvailable, InboxAction{InboxAction::CheckForAppUpdate{}}));
  inbox.add(entry("plain"));
  inbox.markRead(kMascot);

  const auto list = storedList(*defaults);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_FALSE(list[0].contains("readAt"));
  EXPECT_FALSE(list[0].contains("action"));
  EXPECT_EQ(list[1]["action"], nlohmann::json::parse(R"({"checkForAppUpdate":{}})"));
  EXPECT_EQ(list[2]["action"], nlohmann::json::parse(R"({"openURL":{"_0":"https://example.com"}})"));
  EXPECT_EQ(list[3]["id"], "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3");
  EXPECT_EQ(list[3]["kind"], "mascotInstalled");
  EXPECT_EQ(list[3]["action"],
            nlohmann::json::parse(R"({"openMascot":{"_0":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"}})"));
  EXPECT_DOUBLE_EQ(list[3]["createdAt"].get<double>(), 1'750'000'000.0 - 978'307'200.0);
  EXPECT_DOUBLE_EQ(list[3]["readAt"].get<double>(), 1'760'000'000.0 - 978'307'200.0);

  AppInboxStore reloaded(*openDefaults(), clock_);
  EXPECT_EQ(reloaded.entries(), inbox.entries());
}

TEST_F(AppInboxStoreTest, BadEntriesCostOnlyThemselvesAndTheRestIsSaved) {
  auto defaults = openDefaults();
  const std::string good = R"({"id":"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3","kind":"announcement","title":"kept",)"
                           R"("body":"b","createdAt":1.5,"readAt":null,"action":null})";
  const char* bad[] = {
      R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3","kind":"sale","title":"t","body":"b","createdAt":1})",
      R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3","kind":"announcement","body":"b","createdAt":1})",
      R"({"id":"nope","kind":"announcement","title":"t","body":"b","createdAt":1})",
      R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3","kind":"announcement","title":"t","body":"b","createdAt":1,)"
      R"("action":{"openURL":{"_0":"a"},"checkForAppUpdate":{}}})",
      R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3","kind":"announcement","title":"t","body":"b","createdAt":1,)"
      R"("action":{"other":{}}})",
      R"("not an object")",
  };
  std::string text = "[" + good;
  for (const auto* entryText : bad) text += std::string(",") + entryText;
  text += "]";
  store(*defaults, text);

  platform::testing::CapturedLog log;
  AppInboxStore inbox(*defaults, clock_);
  ASSERT_EQ(inbox.entries().size(), 1u);
  EXPECT_EQ(inbox.entries()[0].title, "kept");
  EXPECT_FALSE(inbox.entries()[0].readAt);
  EXPECT_FALSE(inbox.entries()[0].action);
  EXPECT_EQ(log.lines().size(), std::size(bad));
  EXPECT_TRUE(log.contains("[AppInboxStore] skipped a persisted entry"));

  inbox.add(entry("new"));
  const auto list = storedList(*defaults);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]["title"], "kept");
}

TEST_F(AppInboxStoreTest, UndecodableValueStartsEmptyAndStaysStoredUntilNextSave) {
  auto defaults = openDefaults();
  store(*defaults, "{\"not\":\"a list\"}");
  platform::testing::CapturedLog log;
  AppInboxStore inbox(*defaults, clock_);
  EXPECT_TRUE(inbox.entries().empty());
  EXPECT_TRUE(log.contains("[AppInboxStore] failed to decode persisted entries, starting fresh: "));
  EXPECT_EQ(storedList(*defaults), nlohmann::json::parse("{\"not\":\"a list\"}"));
}

TEST_F(AppInboxStoreTest, ObserversHearEveryChange) {
  auto defaults = openDefaults();
  AppInboxStore inbox(*defaults, clock_);
  int changes = 0;
  auto connection = inbox.observe([&] { ++changes; });
  inbox.add(entry("a"));
  inbox.markRead(inbox.entries().front().id);
  inbox.markRead(inbox.entries().front().id);
  EXPECT_EQ(changes, 2);
  connection.disconnect();
}

}  // namespace
}  // namespace tovix::control

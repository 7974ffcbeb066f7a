#include "apps/reminders/reminders_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

using account::testing::readText;
using account::testing::writeText;
using diagnostics::AnalyticsEvent;
using diagnostics::AnalyticsProperties;

constexpr platform::Date kStart = 1'750'000'000;

std::string record(const std::string& id, const std::string& kind) {
  return R"({"id":")" + id +
         R"(","createdAt":1,"anchorAt":1,"schedule":{"type":"every","minutes":30},"what":{"kind":")" + kind + R"("}})";
}

const std::string kIdA = "00000000-0000-4000-8000-00000000000A";
const std::string kIdB = "00000000-0000-4000-8000-00000000000B";
const std::string kIdC = "00000000-0000-4000-8000-00000000000C";

class RemindersStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<RemindersStore> makeStore() {
    return std::make_unique<RemindersStore>(
        file_, [this] { return clock_.now(); },
        [this](AnalyticsEvent event, const AnalyticsProperties& properties) {
          EXPECT_EQ(event, AnalyticsEvent::reminderListChanged);
          events_.push_back(properties);
        });
  }

  std::vector<std::filesystem::path> setAsideCopies() const {
    return account::testing::StorageFixture::filesStartingWith(file_.parent_path(), "reminders.json.corrupt-");
  }

  platform::testing::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "support" / "reminders.json";
  platform::ManualClock clock_{kStart};
  std::vector<AnalyticsProperties> events_;
};

TEST_F(RemindersStoreTest, SavedListReadsBackInOrderWithSortedKeys) {
  auto store = makeStore();
  EXPECT_TRUE(store->reminders().empty());
  const auto water = store->add(ReminderWhat::water(), ReminderSchedule::every(45));
  clock_.advance(1);
  const auto custom = store->add(ReminderWhat::custom("Call\nback"), ReminderSchedule::daily(15, 30));
  ASSERT_TRUE(water && custom);
  EXPECT_EQ(water->createdAt, water->anchorAt);
  EXPECT_EQ(custom->what, ReminderWhat::custom("Call back"));

  const std::string text = readText(file_);
  EXPECT_TRUE(text.starts_with(R"({"reminders":[{"anchorAt":)")) << text;
  EXPECT_TRUE(text.ends_with(R"(],"version":1})")) << text;
  EXPECT_EQ(text.find("isOff"), std::string::npos);
  EXPECT_EQ(text.find("lastDueAt"), std::string::npos);
  EXPECT_EQ(text.find("snoozedUntil"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(file_).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  EXPECT_EQ(makeStore()->reminders(), (std::vector{*water, *custom}));
}

TEST_F(RemindersStoreTest, FilesItCannotUseAreNeverWrittenOver) {
  struct Case {
    const char* name;
    std::string text;
    bool setAside;
  };
  const Case cases[] = {
      {"not JSON", "{\"version\":1,\"remi", true},
      {"not an object", "[]", true},
      {"no version", R"({"reminders":[]})", true},
      {"reminders not a list", R"({"version":1,"reminders":{}})", true},
      {"an older version", R"({"version":0,"reminders":[]})", true},
      {"a newer version", R"({"version":2,"reminders":[)" + record(kIdA, "water") + "]}", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(file_.parent_path());
    writeText(file_, c.text);
    platform::testing::CapturedLog log;
    auto store = makeStore();
    EXPECT_TRUE(store->reminders().empty()) << c.name;
    ASSERT_TRUE(store->add(ReminderWhat::stretch(), ReminderSchedule::every(30))) << c.name;
    ASSERT_TRUE(store->add(ReminderWhat::water(), ReminderSchedule::every(30))) << c.name;
    EXPECT_EQ(store->reminders().size(), 2u) << c.name;

    const auto copies = setAsideCopies();
    if (c.setAside) {
      ASSERT_EQ(copies.size(), 1u) << c.name;
      EXPECT_EQ(readText(copies[0]), c.text) << c.name;
      EXPECT_EQ(makeStore()->reminders(), store->reminders()) << c.name;
    } else {
      EXPECT_TRUE(copies.empty()) << c.name;
      EXPECT_EQ(readText(file_), c.text) << c.name;
      EXPECT_EQ(std::ranges::count_if(log.lines(),
                                      [](const auto& line) { return line.find("version 2") != std::string::npos; }),
                1)
          << c.name;
    }
  }
}

TEST_F(RemindersStoreTest, OneBadRecordCostsOnlyItselfAndIsKeptInTheSetAsideCopy) {
  const std::string text = R"({"version":1,"reminders":[)" + record(kIdA, "water") + "," + record(kIdB, "nap") + ",7," +
                           record(kIdC, "stretch") + "]}";
  writeText(file_, text);
  auto store = makeStore();
  ASSERT_EQ(store->reminders().size(), 2u);
  EXPECT_EQ(store->reminders()[0].id.text(), kIdA);
  EXPECT_EQ(store->reminders()[1].id.text(), kIdC);
  EXPECT_TRUE(readText(file_) == text && setAsideCopies().empty()) << "reading never writes";

  store->remove(store->reminders()[0].id);
  ASSERT_EQ(setAsideCopies().size(), 1u);
  EXPECT_EQ(readText(setAsideCopies()[0]), text);
  EXPECT_EQ(makeStore()->reminders().size(), 1u);
}

TEST_F(RemindersStoreTest, KeepsTheFirstTwentyAndRefusesMore) {
  std::string text = R"({"version":1,"reminders":[)";
  for (int i = 0; i < 25; ++i) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    text += (i ? "," : "") + record(id, "water");
  }
  writeText(file_, text + "]}");
  auto store = makeStore();
  ASSERT_EQ(store->reminders().size(), 20u);
  EXPECT_EQ(store->reminders().back().id.text(), "00000000-0000-4000-8000-000000000019");
  EXPECT_FALSE(store->add(ReminderWhat::water(), ReminderSchedule::every(30)));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(readText(file_), text + "]}");

  store->remove(store->reminders()[0].id);
  EXPECT_EQ(makeStore()->reminders().size(), 19u);
  ASSERT_TRUE(store->add(ReminderWhat::water(), ReminderSchedule::every(30)));
  EXPECT_EQ(events_.back()["count"], 20);
}

TEST_F(RemindersStoreTest, AddRefusesEmptyWordsAndOneOffTimesNotInTheFuture) {
  platform::testing::CapturedLog log;
  auto store = makeStore();
  EXPECT_FALSE(store->add(ReminderWhat::custom(" \n\t "), ReminderSchedule::every(30)));
  EXPECT_FALSE(store->add(ReminderWhat::water(), ReminderSchedule::once(kStart)));
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log.lines().empty());

  const auto once = store->add(ReminderWhat::water(), ReminderSchedule::once(kStart + 1));
  ASSERT_TRUE(once);
  const auto clamped = store->add(ReminderWhat::stretch(), ReminderSchedule::every(0));
  EXPECT_EQ(clamped->schedule, ReminderSchedule::every(1));
  EXPECT_EQ(events_.front(), (AnalyticsProperties{{"app_id", "reminders"},
                                                  {"action", "added"},
                                                  {"kind", "water"},
                                                  {"built_in", false},
                                                  {"schedule", "once"},
                                                  {"count", 1}}));
}

TEST_F(RemindersStoreTest, UpdateReanchorsOnlyWhenTheScheduleChanges) {
  auto store = makeStore();
  const auto id = store->add(ReminderWhat::custom("stand"), ReminderSchedule::every(30))->id;
  store->snooze(id, kStart + 600);
  clock_.advance(100);

  EXPECT_TRUE(store->update(id, ReminderWhat::custom("stand"), ReminderSchedule::every(30)));
  EXPECT_EQ(events_.size(), 1u) << "an unchanged edit is neither saved nor reported";

  EXPECT_TRUE(store->update(id, ReminderWhat::custom("stand up"), ReminderSchedule::every(30)));
  EXPECT_EQ(store->find(id)->anchorAt, kStart);
  EXPECT_EQ(store->find(id)->snoozedUntil, kStart + 600);

  EXPECT_TRUE(store->update(id, ReminderWhat::custom("stand up"), ReminderSchedule::every(45)));
  EXPECT_EQ(store->find(id)->anchorAt, kStart + 100);
  EXPECT_FALSE(store->find(id)->snoozedUntil);
  EXPECT_EQ(events_.back()["action"], "edited");

  EXPECT_FALSE(store->update(id, ReminderWhat::custom("\n"), ReminderSchedule::every(45)));
  EXPECT_FALSE(store->update(id, ReminderWhat::water(), ReminderSchedule::once(kStart)));
  EXPECT_FALSE(store->update(platform::Uuid::random(), ReminderWhat::water(), ReminderSchedule::every(45)));

  const auto once = store->add(ReminderWhat::water(), ReminderSchedule::once(kStart + 200))->id;
  clock_.advance(500);
  EXPECT_TRUE(store->update(once, ReminderWhat::stretch(), ReminderSchedule::once(kStart + 200)));
  EXPECT_EQ(store->find(once)->what, ReminderWhat::stretch());
}

TEST_F(RemindersStoreTest, TurningOnAndOff) {
  auto store = makeStore();
  const auto every = store->add(ReminderWhat::water(), ReminderSchedule::every(30))->id;
  const auto once = store->add(ReminderWhat::water(), ReminderSchedule::once(kStart + 60))->id;
  events_.clear();

  store->snooze(every, kStart + 600);
  EXPECT_TRUE(store->setOn(every, false));
  EXPECT_FALSE(store->find(every)->snoozedUntil);
  EXPECT_EQ(store->find(every)->isOff, true);
  EXPECT_TRUE(store->setOn(every, false));
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0]["action"], "turned_off");

  clock_.advance(86400);
  EXPECT_TRUE(store->setOn(every, true));
  EXPECT_EQ(store->find(every)->anchorAt, kStart + 86400);
  EXPECT_FALSE(store->find(every)->isOff);
  EXPECT_EQ(events_.back()["action"], "turned_on");
  EXPECT_TRUE(store->setOn(every, true));
  EXPECT_EQ(events_.size(), 2u);

  EXPECT_TRUE(store->setOn(once, false));
  EXPECT_FALSE(store->setOn(once, true));
  EXPECT_EQ(store->find(once)->isOff, true);
  EXPECT_EQ(events_.back()["action"], "turn_on_refused");
  EXPECT_EQ(events_.back()["reason"], "time_in_past");
  EXPECT_FALSE(store->setOn(platform::Uuid::random(), true));
}

TEST_F(RemindersStoreTest, DeleteReportsWhetherTheReminderWasOn) {
  auto store = makeStore();
  const auto on = store->add(ReminderWhat::water(), ReminderSchedule::every(30))->id;
  const auto off = store->add(ReminderWhat::stretch(), ReminderSchedule::every(30))->id;
  store->setOn(off, false);
  store->remove(off);
  EXPECT_EQ(events_.back()["was_on"], false);
  EXPECT_EQ(events_.back()["count"], 1);
  store->remove(on);
  EXPECT_EQ(events_.back()["was_on"], true);
  EXPECT_EQ(events_.back()["count"], 0);
  const auto reported = events_.size();
  store->remove(on);
  EXPECT_EQ(events_.size(), reported);
}

TEST_F(RemindersStoreTest, ChangesOfTheAppAreSavedButNotReported) {
  auto store = makeStore();
  const auto every = store->add(ReminderWhat::water(), ReminderSchedule::every(30))->id;
  const auto daily = store->add(ReminderWhat::water(), ReminderSchedule::daily(9, 0))->id;
  const auto once = store->add(ReminderWhat::water(), ReminderSchedule::once(kStart + 60))->id;
  events_.clear();
  int changes = 0;
  platform::ScopedConnection connection = store->changed().connect([&] { ++changes; });

  store->markShown(every, kStart + 5);
  EXPECT_EQ(changes, 0) << "an interval reminder is not marked shown";
  store->snooze(daily, kStart + 600);
  store->markShown(daily, kStart + 5);
  EXPECT_EQ(store->find(daily)->lastDueAt, kStart + 5);
  EXPECT_FALSE(store->find(daily)->snoozedUntil);

  store->snooze(every, kStart + 600);
  store->markAnswered(every, kStart + 900);
  EXPECT_EQ(store->find(every)->anchorAt, kStart + 900);
  EXPECT_FALSE(store->find(every)->snoozedUntil);

  store->markAnswered(once, kStart + 60);
  EXPECT_FALSE(store->find(once));
  EXPECT_EQ(makeStore()->reminders(), store->reminders());
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(events_.empty());
}

TEST_F(RemindersStoreTest, BuiltInChangeReportsTheAppAsItsKind) {
  auto store = makeStore();
  store->trackBuiltInChange("interval_changed", "water", {{"minutes", 30}});
  store->trackBuiltInChange("turned_off", "break", {{"kind", "pause"}});
  EXPECT_EQ(events_[0], (AnalyticsProperties{{"app_id", "water"},
                                             {"action", "interval_changed"},
                                             {"kind", "water"},
                                             {"built_in", true},
                                             {"schedule", "every"},
                                             {"minutes", 30}}));
  EXPECT_EQ(events_[1]["kind"], "pause");
}

TEST_F(RemindersStoreTest, AFailedSaveKeepsTheChangeInMemoryAndSaysSo) {
  writeText(folder_ / "blocked", "a file where the folder should be");
  file_ = folder_ / "blocked" / "reminders.json";
  platform::testing::CapturedLog log;
  auto store = makeStore();
  EXPECT_TRUE(store->add(ReminderWhat::water(), ReminderSchedule::every(30)));
  EXPECT_TRUE(store->add(ReminderWhat::stretch(), ReminderSchedule::every(30)));
  EXPECT_EQ(store->reminders().size(), 2u);
  EXPECT_EQ(events_.size(), 2u);
  EXPECT_EQ(std::ranges::count_if(log.lines(), [](const auto& line) {
              return line.starts_with("[tovix-desktop] Reminders could not save the list: ");
            }),
            2);
}

}  // namespace
}  // namespace tovix::apps

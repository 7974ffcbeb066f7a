#include "apps/workwithme/work_with_me_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "apps/workwithme/work_flow_json.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"
#include "apps/workwithme/tests/sample_sessions.h"

namespace tovix::apps {
namespace {

using testing::kMin;

class WorkWithMeStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / "support" / WorkWithMeStore::kFileName; }
  std::unique_ptr<WorkWithMeStore> makeStore() { return std::make_unique<WorkWithMeStore>(file(), clock_); }
  void writeFile(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  std::string fileText() const {
    std::error_code error;
    return platform::readFile(file(), 1 << 20, error).value_or("");
  }
  WorkSession session(const WorkFlow& flow = WorkFlow::defaultFlow()) {
    return WorkSession::begin(platform::Uuid::random(), flow, clock_.now());
  }
  std::string fileWith(const nlohmann::json& session, int version = 1) {
    nlohmann::json doc = {{"version", version}, {"writtenAt", 100.5}, {"lastFlow", WorkFlow::writing()}};
    if (!session.is_null()) doc["session"] = session;
    return doc.dump();
  }

  platform::testing::TempFolder folder_;
  platform::ManualClock clock_{1'750'000'000.0};
};

TEST_F(WorkWithMeStoreTest, FileRoundTripsThroughRelaunch) {
  auto store = makeStore();
  EXPECT_EQ(store->lastFlow(), std::nullopt);
  EXPECT_EQ(store->loadPersisted(), std::nullopt);

  WorkSession s = session();
  store->begin(s);
  clock_.advance(10 * kMin);
  s.pausedAt = clock_.now();
  store->replace(s);
  store->markAnnounced(1);
  s.announcedStepIndex = 1;
  store->detach();
  EXPECT_EQ(store->activeSession(), std::nullopt);
  EXPECT_EQ(store->persistedWrittenAt(), clock_.now());

  auto relaunched = makeStore();
  EXPECT_EQ(relaunched->activeSession(), std::nullopt);
  EXPECT_EQ(relaunched->lastFlow(), WorkFlow::defaultFlow());
  EXPECT_EQ(relaunched->loadPersisted(), s);

  const nlohmann::json json = *platform::parseJson(fileText());
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["session"]["id"], s.id.text());
  EXPECT_EQ(fileText().find('\n'), std::string::npos);
  EXPECT_LT(fileText().find("\"lastFlow\""), fileText().find("\"session\""));
  EXPECT_LT(fileText().find("\"announcedStepIndex\""), fileText().find("\"flow\""));

  relaunched->setActiveSession(std::nullopt);
  relaunched->write();
  const nlohmann::json ended = *platform::parseJson(fileText());
  EXPECT_FALSE(ended.contains("session"));
  EXPECT_TRUE(ended.contains("lastFlow"));
}

TEST_F(WorkWithMeStoreTest, UnusableFilesCountAsAbsentAndAreSetAsideBeforeTheFirstWrite) {
  for (const std::string& text : {std::string("{not json"), fileWith(nullptr, 2), std::string(R"({"version":1})")}) {
    writeFile(text);
    auto store = makeStore();
    EXPECT_EQ(store->lastFlow(), std::nullopt) << text;
    EXPECT_EQ(store->persistedWrittenAt(), std::nullopt) << text;
    EXPECT_EQ(store->loadPersisted(), std::nullopt) << text;
    store->begin(session());
    std::size_t copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        ++copies;
        std::filesystem::remove(entry.path());
      }
    }
    EXPECT_EQ(copies, 1u) << text;
  }
}

TEST_F(WorkWithMeStoreTest, LoadPersistedRefusesMalformedSessions) {
  WorkSession s = session();
  nlohmann::json good = workSessionJson(s);
  nlohmann::json noSteps = good;
  noSteps["steps"] = nlohmann::json::array();
  nlohmann::json pastEnd = good;
  pastEnd["announcedStepIndex"] = 7;
  nlohmann::json negative = good;
  negative["announcedStepIndex"] = -1;
  for (const auto& bad : {noSteps, pastEnd, negative, nlohmann::json()}) {
    writeFile(fileWith(bad));
    auto store = makeStore();
    store->setActiveSession(std::nullopt);
    EXPECT_EQ(store->loadPersisted(), std::nullopt);
    EXPECT_EQ(store->persistedWrittenAt(), 100.5);
    EXPECT_EQ(store->lastFlow(), WorkFlow::writing());
  }
  writeFile(R"({"version":1,"writtenAt":7})");
  auto store = makeStore();
  store->begin(session(WorkFlow::defaultFlow()));
  writeFile(R"({"version":1,"writtenAt":7})");
  EXPECT_EQ(store->loadPersisted(), std::nullopt);
  EXPECT_EQ(store->lastFlow(), WorkFlow::defaultFlow());
  EXPECT_EQ(store->persistedWrittenAt(), 7);
}

TEST_F(WorkWithMeStoreTest, ChangesThatChangeNothingDoNotWrite) {
  auto store = makeStore();
  store->detach();
  store->markAnnounced(2);
  EXPECT_FALSE(std::filesystem::exists(file()));

  WorkSession s = session();
  store->begin(s);
  int writes = 0;
  auto counted = store->persistedWrittenAtChanged.connect([&] { ++writes; });
  clock_.advance(1);
  store->replace(s);
  WorkSession other = session();
  other.pausedAt = clock_.now();
  store->replace(other);
  store->markAnnounced(0);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(store->activeSession(), s);

  store->begin(other);
  EXPECT_EQ(store->activeSession(), other);
  EXPECT_EQ(writes, 1);
}

TEST_F(WorkWithMeStoreTest, ReminderHoldFollowsTheSteps) {
  auto store = makeStore();
  const platform::Date t = clock_.now();
  EXPECT_EQ(store->reminderHold(t), WorkReminderHold{});
  WorkSession s = session();
  store->begin(s);
  EXPECT_EQ(store->reminderHold(t + 10 * kMin), (WorkReminderHold{WorkReminderHold::Kind::work, t + 25 * kMin}));
  EXPECT_EQ(store->reminderHold(t + 27 * kMin), (WorkReminderHold{WorkReminderHold::Kind::rest, t + 30 * kMin}));
  EXPECT_EQ(store->reminderHold(t + 200 * kMin), WorkReminderHold{});
  s.pausedAt = t + 1;
  store->replace(s);
  EXPECT_EQ(store->reminderHold(t + 10 * kMin), WorkReminderHold{});
}

TEST_F(WorkWithMeStoreTest, AFailedWriteKeepsMemoryAndSays) {
  std::filesystem::create_directories(folder_.path());
  std::ofstream(folder_ / "support") << "a file where the folder should be";
  auto store = makeStore();
  platform::testing::CapturedLog log;
  store->begin(session());
  EXPECT_TRUE(store->activeSession());
  EXPECT_EQ(store->persistedWrittenAt(), std::nullopt);
  EXPECT_TRUE(log.contains("[tovix-desktop] Work with me could not save its session: "));
}

}  // namespace
}  // namespace tovix::apps

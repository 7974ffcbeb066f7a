#include "apps/workwithme/saved_work_flows.h"

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "apps/workwithme/saved_work_flows_stores.h"
#include "apps/workwithme/work_flow_json.h"
#include "platform/json_text.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"

namespace tovix::apps {
namespace {

WorkFlow custom(std::vector<WorkStep> steps, std::optional<std::string> label = std::nullopt) {
  return WorkFlow{WorkPlan::custom, WorkActivity::write, std::move(label), std::move(steps), 1};
}

WorkStep work(WorkActivity activity) { return WorkStep::work(activity, 10); }

TEST(SavedWorkFlowsTest, CleanName) {
  for (const auto& [typed, cleaned] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"   ", std::nullopt},
           {"\n\n", std::nullopt},
           {"  Deep work \n", "Deep work"},
           {std::string(30, 'a'), std::string(24, 'a')},
           {std::string(23, 'a') + "  tail", std::string(23, 'a')},
       }) {
    EXPECT_EQ(SavedWorkFlows::cleanName(typed), cleaned) << typed;
  }
}

TEST(SavedWorkFlowsTest, AddAndUpdateRefuseWhatTheyCannotKeep) {
  SavedWorkFlows list;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(list.add("Flow", WorkFlow::defaultFlow(), platform::Uuid::random(), i));
  }
  EXPECT_EQ(list.add("Ninth", WorkFlow::defaultFlow(), platform::Uuid::random(), 9), std::nullopt);
  list.flows.pop_back();
  EXPECT_EQ(list.add("  ", WorkFlow::defaultFlow(), platform::Uuid::random(), 9), std::nullopt);
  EXPECT_EQ(list.add("Rests", custom({WorkStep::rest(5)}), platform::Uuid::random(), 9), std::nullopt);
  const auto added =
      list.add(" Edit ", WorkFlow{WorkPlan::classic, WorkActivity::edit, {}, {}, 1}, platform::Uuid::random(), 9);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->name, "Edit");
  EXPECT_EQ(added->flow.activity, WorkActivity::write);

  const platform::Uuid id = list.flows[0].id;
  EXPECT_EQ(list.update(id, "\n", WorkFlow::writing()), std::nullopt);
  EXPECT_EQ(list.update(platform::Uuid::random(), "x", WorkFlow::writing()), std::nullopt);
  const auto updated = list.update(id, "New", WorkFlow::writing());
  ASSERT_TRUE(updated);
  EXPECT_EQ(list.flows[0].createdAt, 0);
  EXPECT_EQ(list.flows[0].flow, WorkFlow::writing());
}

TEST(SavedWorkFlowsTest, SuggestedNames) {
  SavedWorkFlows list;
  const WorkFlow wrwe =
      custom({work(WorkActivity::write), WorkStep::rest(5), work(WorkActivity::edit), work(WorkActivity::write)});
  EXPECT_EQ(list.suggestedName(wrwe), "Write + Edit");
  EXPECT_EQ(list.suggestedName(custom({work(WorkActivity::read), work(WorkActivity::study),
                                       work(WorkActivity::exercise), work(WorkActivity::tidy)})),
            "Read + Study + Exercise");
  EXPECT_EQ(list.suggestedName(custom({WorkStep::rest(5)})), "My flow");
  EXPECT_EQ(list.suggestedName(WorkFlow::defaultFlow()), "My flow");
  EXPECT_EQ(list.suggestedName(custom({work(WorkActivity::other)}, "A very long own label that runs on")),
            "A very long own label th");

  list.add("write + EDIT", WorkFlow::defaultFlow(), platform::Uuid::random(), 0);
  list.add("My flow", WorkFlow::defaultFlow(), platform::Uuid::random(), 0);
  list.add("my flow 2", WorkFlow::defaultFlow(), platform::Uuid::random(), 0);
  EXPECT_EQ(list.suggestedName(wrwe), "Write + Edit 2");
  EXPECT_EQ(list.suggestedName(WorkFlow::writing()), "My flow 3");
}

TEST(SavedWorkFlowsTest, CleanedKeepsFirstIdsAndEightValidEntries) {
  const platform::Uuid dup = platform::Uuid::random();
  std::vector<SavedWorkFlow> read = {
      {dup, "  ", WorkFlow::defaultFlow(), 1},
      {dup, "Second of the id", WorkFlow::defaultFlow(), 2},
      {platform::Uuid::random(), "Rests", custom({WorkStep::rest(5)}), 3},
  };
  for (int i = 0; i < 10; ++i) read.push_back({platform::Uuid::random(), " Valid ", WorkFlow::writing(), 10.0 + i});
  const SavedWorkFlows kept = SavedWorkFlows::cleaned(read);
  ASSERT_EQ(kept.flows.size(), 8u);
  EXPECT_EQ(kept.flows[0].name, "Valid");
  EXPECT_EQ(kept.flows[0].createdAt, 10);
}

class SavedWorkFlowsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path rootFile() const { return fixture_.root() / SavedWorkFlowsStore::kFileName; }
  std::string rootText() const { return account::testing::readText(rootFile()); }

  account::testing::StorageFixture fixture_;
  platform::ManualLoop pool_;
  SavedWorkFlowsStores stores_{fixture_.storage, pool_, fixture_.clock};
};

TEST_F(SavedWorkFlowsStoreTest, ChangesAreWrittenOnTheQueueAndReadBackPerAccount) {
  SavedWorkFlowsStore& anonymous = stores_.account(std::nullopt);
  EXPECT_EQ(&anonymous, &stores_.account(std::string()));
  const auto added = anonymous.add("Focus", WorkFlow::defaultFlow());
  ASSERT_TRUE(added);
  EXPECT_EQ(anonymous.library().flows.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(rootFile()));
  pool_.runPending();
  const nlohmann::json json = *platform::parseJson(rootText());
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["flows"][0]["id"], added->id.text());
  EXPECT_EQ(json["flows"][0]["createdAt"], fixture_.clock.now());

  SavedWorkFlowsStore& alice = stores_.account(std::string("alice"));
  EXPECT_TRUE(alice.library().flows.empty());
  alice.add("Hers", WorkFlow::writing());
  pool_.runPending();
  EXPECT_TRUE(std::filesystem::exists(fixture_.root() / "alice" / SavedWorkFlowsStore::kFileName));

  SavedWorkFlowsStores relaunched(fixture_.storage, pool_, fixture_.clock);
  EXPECT_EQ(relaunched.account(std::nullopt).library(), anonymous.library());
  EXPECT_EQ(relaunched.account(std::string("alice")).library(), alice.library());
}

TEST_F(SavedWorkFlowsStoreTest, RenameRewritesDeleteOfAnUnknownIdDoesNot) {
  SavedWorkFlowsStore& store = stores_.account(std::nullopt);
  const auto added = store.add("Focus", WorkFlow::defaultFlow());
  pool_.runPending();
  std::filesystem::remove(rootFile());
  EXPECT_TRUE(store.rename(added->id, "Focus"));
  pool_.runPending();
  EXPECT_TRUE(std::filesystem::exists(rootFile()));
  std::filesystem::remove(rootFile());
  store.remove(platform::Uuid::random());
  EXPECT_FALSE(store.rename(platform::Uuid::random(), "x"));
  EXPECT_FALSE(store.rename(added->id, " "));
  pool_.runPending();
  EXPECT_FALSE(std::filesystem::exists(rootFile()));
  store.remove(added->id);
  EXPECT_TRUE(store.library().flows.empty());
}

TEST_F(SavedWorkFlowsStoreTest, UnreadableFilesAreIgnoredAndSetAsideAndBadEntriesCostOnlyThemselves) {
  SavedWorkFlow good{platform::Uuid::random(), "Good", WorkFlow::writing(), 5};
  nlohmann::json badEntry = savedWorkFlowJson(good);
  badEntry["flow"]["plan"] = "pomodoro";
  account::testing::writeText(rootFile(),
                              nlohmann::json{{"version", 1}, {"flows", {badEntry, savedWorkFlowJson(good)}}}.dump());
  EXPECT_EQ(stores_.account(std::nullopt).library().flows, std::vector<SavedWorkFlow>{good});

  account::testing::writeText(fixture_.root() / "bob" / SavedWorkFlowsStore::kFileName, R"({"version":2,"flows":[]})");
  platform::testing::CapturedLog log;
  SavedWorkFlowsStore& bob = stores_.account(std::string("bob"));
  EXPECT_TRUE(log.contains("[tovix-desktop] Work with me ignored an unreadable saved flows file"));
  EXPECT_TRUE(bob.library().flows.empty());
  bob.add("New", WorkFlow::defaultFlow());
  pool_.runPending();
  EXPECT_EQ(account::testing::StorageFixture::filesStartingWith(fixture_.root() / "bob",
                                                                "work-with-me-saved-flows.json.corrupt-")
                .size(),
            1u);
  EXPECT_EQ((*platform::parseJson(
                account::testing::readText(fixture_.root() / "bob" / SavedWorkFlowsStore::kFileName)))["version"],
            1);
}

}  // namespace
}  // namespace tovix::apps

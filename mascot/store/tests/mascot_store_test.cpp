#include "mascot/store/mascot_store.h"

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "platform/testing/captured_log.h"

namespace tovix::mascot {
namespace {

using account::testing::readText;
using account::testing::writeText;

constexpr const char* kCatId = "11111111-1111-4111-8111-111111111111";
constexpr const char* kDogId = "22222222-2222-4222-8222-222222222222";

nlohmann::json record(const char* id, const char* name, const nlohmann::json& fields) {
  nlohmann::json json = {{"savedMascotSchemaVersion", 2}, {"id", id}, {"name", name}, {"config", {{"name", name}}},
                         {"addedAt", 10}};
  json.update(fields);
  return json;
}

class MascotStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path rootFile() const { return fixture.root() / MascotStore::kFileName; }
  std::filesystem::path userFile(const std::string& userId) {
    return *fixture.storage.userScopedDir(userId) / MascotStore::kFileName;
  }
  nlohmann::json written(const std::filesystem::path& file) const { return nlohmann::json::parse(readText(file)); }

  account::testing::StorageFixture fixture;
};

TEST_F(MascotStoreTest, MissingFileIsAnEmptyLibraryAndWritesNothing) {
  MascotStore store(fixture.storage);
  EXPECT_TRUE(store.mascots().empty());
  EXPECT_FALSE(std::filesystem::exists(rootFile()));
}

TEST_F(MascotStoreTest, LegacyMarketplaceRecordIsUpgradedAndWritten) {
  auto legacy =
      record(kCatId, "Cat", {{"listingId", "L1"}, {"snapshotVersion", 3}, {"marketplaceReleaseContentHash", "h"}});
  legacy.erase("savedMascotSchemaVersion");
  writeText(rootFile(), nlohmann::json::array({legacy}).dump());

  MascotStore store(fixture.storage);

  ASSERT_EQ(store.mascots().size(), 1u);
  const auto& cat = store.mascots()[0];
  EXPECT_EQ(cat.savedMascotSchemaVersion, 2);
  EXPECT_FALSE(cat.decodedFromLegacyStorage);
  EXPECT_EQ(cat.resourceKind, SavedMascotResourceKind::marketplaceListing);
  EXPECT_EQ(cat.resourceId, "L1");
  EXPECT_EQ(cat.resourceVersionNumber, 3);
  EXPECT_EQ(cat.runtimeContentHash, "h");
  EXPECT_EQ(cat.sourceListingId, "L1");
  EXPECT_EQ(cat.runtimeBuildId, std::nullopt);
  const auto file = written(rootFile());
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0]["savedMascotSchemaVersion"], 2);
  EXPECT_EQ(file[0]["mascotVersion"], 3);
  EXPECT_FALSE(file[0].contains("snapshotVersion"));
}

TEST_F(MascotStoreTest, UpgradeRewritesAnyOtherSchemaVersionAndKeepsAnExistingResourceKind) {
  writeText(rootFile(), nlohmann::json::array({record(kCatId, "Cat", {{"savedMascotSchemaVersion", 3},
                                                                      {"listingId", "L1"},
                                                                      {"resourceKind", "mascot"},
                                                                      {"resourceId", "M1"}})})
                            .dump());
  MascotStore store(fixture.storage);
  ASSERT_EQ(store.mascots().size(), 1u);
  EXPECT_EQ(store.mascots()[0].savedMascotSchemaVersion, 2);
  EXPECT_EQ(store.mascots()[0].resourceKind, SavedMascotResourceKind::mascot);
  EXPECT_EQ(store.mascots()[0].resourceId, "M1");
  EXPECT_EQ(written(rootFile())[0]["savedMascotSchemaVersion"], 2);
}

TEST_F(MascotStoreTest, CurrentAdmittedLibraryLoadsInFileOrderWithoutAWrite) {
  // Pretty-printed on purpose: any rewrite would come out compact.
  const auto text = nlohmann::json::array({record(kCatId, "Cat", {{"templateSlug", "local-edit-42"}}),
                                           record(kDogId, "Dog", {{"resourceKind", "mascot"}, {"resourceId", "M"}})})
                        .dump(2);
  writeText(rootFile(), text);
  MascotStore store(fixture.storage);
  ASSERT_EQ(store.mascots().size(), 2u);
  EXPECT_EQ(store.mascots()[0].name, "Cat");
  EXPECT_EQ(store.mascots()[1].name, "Dog");
  EXPECT_EQ(readText(rootFile()), text);
}

TEST_F(MascotStoreTest, LoadPrunesWhatTheLibraryDoesNotAdmitAndSaysHowMany) {
  writeText(rootFile(),
            nlohmann::json::array({record(kCatId, "Cat", {{"templateSlug", "dev:cat"}}),
                                   record(kDogId, "Dog", {{"resourceKind", "mascot"}, {"resourceId", ""}}),
                                   record("33333333-3333-4333-8333-333333333333", "Owl", {{"listingId", "L"}})})
                .dump());
  platform::testing::CapturedLog log;
  MascotStore store(fixture.storage);
  ASSERT_EQ(store.mascots().size(), 1u);
  EXPECT_EQ(store.mascots()[0].name, "Owl");
  EXPECT_TRUE(log.contains("[MascotStore] pruned 2 non-marketplace mascot(s) from the library"));
  EXPECT_EQ(written(rootFile()).size(), 1u);
}

TEST_F(MascotStoreTest, OneUnreadableRecordMakesTheWholeLibraryEmpty) {
  writeText(rootFile(), nlohmann::json::array({record(kCatId, "Cat", {{"listingId", "L"}}),
                                               record(kDogId, "Dog", {{"resourceKind", "listing"}})})
                            .dump());
  platform::testing::CapturedLog log;
  MascotStore store(fixture.storage);
  EXPECT_TRUE(store.mascots().empty());
  EXPECT_TRUE(log.contains("Failed to load mascots.json"));
}

TEST_F(MascotStoreTest, ReloadSwitchesAccountsAndClearLeavesTheFileAlone) {
  fixture.signIn("alice");
  writeText(userFile("alice"), nlohmann::json::array({record(kCatId, "Cat", {{"listingId", "L"}})}).dump());
  writeText(userFile("bob"), nlohmann::json::array({record(kDogId, "Dog", {{"listingId", "L"}})}).dump());
  MascotStore store(fixture.storage);
  int changes = 0;
  const platform::ScopedConnection counting = store.changed().connect([&] { ++changes; });
  ASSERT_EQ(store.mascots().size(), 1u);
  EXPECT_EQ(store.mascots()[0].name, "Cat");

  store.reloadFromStorage("bob");
  ASSERT_EQ(store.mascots().size(), 1u);
  EXPECT_EQ(store.mascot(*platform::Uuid::parse(kDogId))->name, "Dog");
  EXPECT_EQ(store.mascot(*platform::Uuid::parse(kCatId)), nullptr);

  const auto bobsFile = readText(userFile("bob"));
  store.clearInMemoryLibrary();
  EXPECT_TRUE(store.mascots().empty());
  EXPECT_EQ(readText(userFile("bob")), bobsFile);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tovix::mascot

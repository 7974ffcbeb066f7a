#include "account/local_storage.h"

#include <gtest/gtest.h>

#include "account/app_defaults.h"
#include "account/testing/storage_fixture.h"
#include "account/user_id.h"
#include "platform/json_reader.h"
#include "platform/log.h"

namespace tovix::account {
namespace {

using testing::readText;
using testing::StorageFixture;
using testing::writeText;

const JsonFile::Decoder<std::string> kName = [](const nlohmann::json& value) {
  return platform::JsonObjectReader(value).requiredString("name");
};

class LocalStorageTest : public ::testing::Test, protected StorageFixture {
 protected:
  LocalStorageTest()
      : capture_([this](platform::LogStream, const std::string& line) { lines_.push_back(line); }) {}

  bool logged(const std::string& start) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) { return line.starts_with(start); });
  }

  std::vector<std::string> lines_;
  platform::LogCapture capture_;
};

TEST(UserIdTest, AcceptsOnlyLettersDigitsDashAndUnderscore) {
  for (const std::string& id : std::vector<std::string>{"u1", "user_A-9", std::string(128, 'a')})
    EXPECT_TRUE(isValidUserId(id)) << id;
  for (const std::string& id : std::vector<std::string>{"", "..", ".", "a/b", "a b", "ü", "a.b", std::string(129, 'a'),
                                                        std::string("a\0b", 3)}) {
    EXPECT_FALSE(isValidUserId(id)) << id;
  }
}

TEST_F(LocalStorageTest, SignedOutAndEmptyIdUseTheRootWithoutAUserFolder) {
  storage.save("mascots.json", nlohmann::json::array({{{"name", "a"}}}));
  EXPECT_EQ(readText(root() / "mascots.json"), R"([{"name":"a"}])");

  signIn("");
  EXPECT_EQ(storage.loadList("mascots.json", kName), std::vector<std::string>{"a"});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root()), {}), 1);
}

TEST_F(LocalStorageTest, SignedInUsesTheAccountFolderAndExplicitEmptyIdTheRoot) {
  signIn("u1");
  storage.save("owned-mascots.json", nlohmann::json::array());
  EXPECT_TRUE(std::filesystem::exists(root() / "u1" / "owned-mascots.json"));

  writeText(root() / "mascots.json", R"([{"name":"root"}])");
  EXPECT_EQ(storage.loadList("mascots.json", kName, std::string()), std::vector<std::string>{"root"});
  EXPECT_TRUE(std::filesystem::exists(root() / "mascots.json")) << "an explicit empty id migrates nothing";
}

TEST_F(LocalStorageTest, RefusedUserIdGivesNoFolderAndNeverTheRoot) {
  signIn("../escape");
  writeText(root() / "mascots.json", R"([{"name":"anonymous"}])");

  EXPECT_FALSE(storage.userScopedDir(std::string("../escape")));
  EXPECT_FALSE(storage.loadList("mascots.json", kName));
  storage.save("mascots.json", nlohmann::json::array());

  EXPECT_EQ(readText(root() / "mascots.json"), R"([{"name":"anonymous"}])");
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".local" / "share" / "escape"));
  EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                          [](const auto& line) { return line.starts_with("[LocalStorage] refused a user id"); }),
            3) << "one line for each of the three calls";
  EXPECT_TRUE(logged("[tovix-desktop] Failed to save mascots.json"));
}

TEST_F(LocalStorageTest, FirstUseForAnAccountMovesRootFilesIntoItsFolder) {
  writeText(root() / "mascots.json", R"([{"name":"moved"}])");
  signIn("u1");

  EXPECT_FALSE(storage.loadList("owned-mascots.json", kName));

  EXPECT_FALSE(std::filesystem::exists(root() / "mascots.json"));
  EXPECT_EQ(readText(root() / "u1" / "mascots.json"), R"([{"name":"moved"}])");
  EXPECT_TRUE(logged("[LocalStorage] migrated 1 JSON file(s) to u1/ subfolder"));
}

TEST_F(LocalStorageTest, RootCopyOfAFileTheAccountHasIsDropped) {
  writeText(root() / "mascots.json", R"([{"name":"root"}])");
  writeText(root() / "u1" / "mascots.json", R"([{"name":"user"}])");

  EXPECT_EQ(storage.loadList("mascots.json", kName, std::string("u1")), std::vector<std::string>{"user"});
  EXPECT_FALSE(std::filesystem::exists(root() / "mascots.json"));
  EXPECT_FALSE(logged("[LocalStorage] migrated"));
}

TEST_F(LocalStorageTest, MissingFileLoadsNothingSilently) {
  EXPECT_FALSE(storage.load("sessions.json", kName));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(LocalStorageTest, UnreadableFileIsSetAsideBeforeTheNextSaveCanOverwriteIt) {
  struct Case {
    const char* text;
    bool list;
  };
  for (const auto& c : {Case{"{not json", true}, Case{R"({"name":"x"})", true}, Case{R"({"other":1})", false}}) {
    writeText(root() / "mascots.json", c.text);
    if (c.list) {
      EXPECT_FALSE(storage.loadList("mascots.json", kName)) << c.text;
    } else {
      EXPECT_FALSE(storage.load("mascots.json", kName)) << c.text;
    }
    EXPECT_TRUE(logged("[tovix-desktop] Failed to load mascots.json: ")) << c.text;
    storage.save("mascots.json", nlohmann::json::array());

    const auto copies = filesStartingWith(root(), "mascots.json.corrupt-");
    ASSERT_EQ(copies.size(), 1u) << c.text;
    EXPECT_EQ(readText(copies.front()), c.text);
    std::filesystem::remove(copies.front());
    lines_.clear();
  }
}

TEST_F(LocalStorageTest, ListKeepsTheGoodEntriesAndSetsAsideTheFileWithTheBadOne) {
  const std::string text = R"([{"name":"a"},{"name":7},{"name":"c"}])";
  writeText(root() / "sessions.json", text);

  EXPECT_EQ(storage.loadList("sessions.json", kName), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(logged("[tovix-desktop] Failed to load sessions.json: entry 1: "));
  const auto copies = filesStartingWith(root(), "sessions.json.corrupt-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies.front()), text);
}

TEST_F(LocalStorageTest, AppDefaultsAnswerForUnsetKeysAndYieldToStoredValues) {
  registerAppDefaults(*defaults);
  EXPECT_TRUE(defaults->boolValue("overlay_enabled"));
  EXPECT_TRUE(defaults->boolValue("analytics_enabled"));
  EXPECT_TRUE(defaults->boolValue("mascotHapticsEnabled"));
  EXPECT_FALSE(defaults->boolValue("mascotContinuousGrabHapticsEnabled"));
  defaults->set("overlay_enabled", false);
  EXPECT_FALSE(defaults->boolValue("overlay_enabled"));
}

}  // namespace
}  // namespace tovix::account

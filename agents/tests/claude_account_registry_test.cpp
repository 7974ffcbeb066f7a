#include "agents/claude_account_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/defaults.h"
#include "platform/json_reader.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "platform/testing/temp_folder.h"
#include "platform/uuid.h"

namespace tovix::agents {
namespace {

using Account = ClaudeAccountRegistry::Account;
using Badge = ClaudeAccountRegistry::Badge;

class ClaudeAccountRegistryTest : public ::testing::Test {
 protected:
  ClaudeAccountRegistryTest() { std::filesystem::create_directories(home); }

  void storeExtraAccounts(const std::string& json) {
    defaults.set(ClaudeAccountRegistry::kExtraAccountsKey, platform::Bytes(json.begin(), json.end()));
  }

  Account extra(const std::string& id, const std::string& configDir, const std::string& color = "asagi") {
    return {id, id + "-label", configDir, color};
  }

  platform::testing::TempFolder folder;
  const std::string home = (folder / "home").string();
  platform::ManualLoop loop;
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  platform::NotificationCenter center;
  ClaudeAccountRegistry registry{defaults, home, center};
};

TEST_F(ClaudeAccountRegistryTest, DefaultAccountAloneUntilExtrasAreStored) {
  const Account fallback{"default", "Default", home + "/.claude", "daidai"};
  EXPECT_EQ(registry.defaultAccount(), fallback);
  EXPECT_EQ(registry.accounts(), std::vector<Account>{fallback});

  defaults.set(ClaudeAccountRegistry::kDefaultAccountLabelKey, "Personal");
  defaults.set(ClaudeAccountRegistry::kDefaultAccountColorKey, "beni");
  const Account work = extra("w1", home + "/work-claude");
  registry.persist({work});
  const Account personal{"default", "Personal", home + "/.claude", "beni"};
  EXPECT_EQ(registry.accounts(), (std::vector<Account>{personal, work}));
}

TEST_F(ClaudeAccountRegistryTest, DecodingSkipsOnlyTheMalformedEntries) {
  storeExtraAccounts(R"([
    {"id": "a", "label": "A", "configDir": "/x/a", "colorName": "asagi"},
    {"id": "b", "label": "B", "configDir": "/x/b"},
    {"id": "c", "label": 3, "configDir": "/x/c", "colorName": "shu"},
    {"id": "d", "label": null, "configDir": "/x/d", "colorName": "shu"},
    "e",
    {"id": "f", "label": "F", "configDir": "/x/f", "colorName": "beni", "extra": true}
  ])");
  EXPECT_EQ(registry.extraAccounts(), (std::vector<Account>{{"a", "A", "/x/a", "asagi"}, {"f", "F", "/x/f", "beni"}}));

  for (const char* unusable : {"not json", R"({"id": "a"})", "", "[1, 2"}) {
    storeExtraAccounts(unusable);
    EXPECT_TRUE(registry.extraAccounts().empty()) << unusable;
  }
  // The key holds data; a text stored under it is no list of accounts.
  defaults.set(ClaudeAccountRegistry::kExtraAccountsKey,
               R"([{"id":"a","label":"A","configDir":"/a","colorName":"x"}])");
  EXPECT_TRUE(registry.extraAccounts().empty());
}

TEST_F(ClaudeAccountRegistryTest, PersistRoundTripsAndAnnouncesTheChange) {
  int announcements = 0;
  const auto token = center.addObserver(ClaudeAccountRegistry::accountsChanged, loop,
                                        [&](const platform::Notification&) { ++announcements; });
  const std::vector<Account> accounts{extra("a", "/x/a"), extra("b", "/x/b", "shu")};
  registry.persist(accounts);
  loop.runPending();
  EXPECT_EQ(registry.extraAccounts(), accounts);
  EXPECT_EQ(announcements, 1);

  registry.persist({accounts[1]});
  loop.runPending();
  EXPECT_EQ(registry.extraAccounts(), std::vector<Account>{accounts[1]});
  EXPECT_EQ(announcements, 2);
  center.removeObserver(token);
}

TEST_F(ClaudeAccountRegistryTest, TranscriptBelongsToTheFirstFolderHoldingIt) {
  std::filesystem::create_directories(home + "/real-account");
  std::filesystem::create_directory_symlink(home + "/real-account", home + "/linked-account");
  std::filesystem::create_directories(home + "/claude-real");
  std::filesystem::create_directory_symlink(home + "/claude-real", home + "/.claude");
  registry.persist({
      extra("empty", ""),
      extra("nested", home + "/.claude/nested/"),
      extra("work", home + "/work"),
      extra("tilde", "~/tilde//"),
      extra("linked", home + "/linked-account"),
  });
  const struct {
    std::optional<std::string> path;
    std::optional<std::string> owner;
  } cases[] = {
      {home + "/work/projects/-app/s1.jsonl", "work"},
      {home + "/work-other/projects/s1.jsonl", std::nullopt},
      {home + "/work", std::nullopt},
      {home + "/.claude/projects/-app/s1.jsonl", "default"},
      {home + "/.claude/nested/projects/s1.jsonl", "nested"},
      {home + "/.claude-b/projects/s1.jsonl", std::nullopt},
      {home + "/tilde/projects/s1.jsonl", "tilde"},
      {home + "/real-account/projects/s1.jsonl", "linked"},
      {home + "/linked-account/projects/s1.jsonl", "linked"},
      {home + "/claude-real/projects/s1.jsonl", "default"},
      {"/elsewhere/s1.jsonl", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = registry.account(c.path);
    EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.owner) << c.path.value_or("<none>");
  }
}

TEST_F(ClaudeAccountRegistryTest, BadgeOnlyWhileExtraAccountsExist) {
  const std::string defaultTranscript = home + "/.claude/projects/-app/s1.jsonl";
  EXPECT_EQ(registry.accountBadge(defaultTranscript), std::nullopt);

  registry.persist({{"w", "Work", home + "/work", "yamabuki"}});
  EXPECT_EQ(registry.accountBadge(defaultTranscript), (Badge{"Default", "daidai"}));
  EXPECT_EQ(registry.accountBadge(home + "/work/projects/s1.jsonl"), (Badge{"Work", "yamabuki"}));
  EXPECT_EQ(registry.accountBadge("/elsewhere/s1.jsonl"), std::nullopt);
  EXPECT_EQ(registry.accountBadge(std::nullopt), std::nullopt);
}

TEST_F(ClaudeAccountRegistryTest, AddAccountStoresTheNormalisedFolderWithTheNextFreeColour) {
  for (const char* name : {"a", "b", "c", "d", "e"}) std::filesystem::create_directories(home + "/accounts/" + name);
  const auto canonical = [](const std::string& path) { return std::filesystem::weakly_canonical(path).string(); };

  const auto first = registry.addAccount("~/accounts/a/");
  EXPECT_TRUE(platform::Uuid::parse(first.id));
  EXPECT_EQ(first.label, "a");
  EXPECT_EQ(first.configDir, canonical(home + "/accounts/a"));
  EXPECT_EQ(first.colorName, "asagi");
  EXPECT_EQ(registry.extraAccounts(), std::vector<Account>{first});

  std::vector<std::string> colors;
  for (const char* name : {"b", "c", "d", "e"})
    colors.push_back(registry.addAccount(home + "/accounts/" + name).colorName);
  EXPECT_EQ(colors, (std::vector<std::string>{"yamabuki", "shu", "beni", "asagi"}));

  // A freed colour is taken again before the palette wraps.
  auto extras = registry.extraAccounts();
  extras.erase(extras.begin() + 2);
  registry.persist(extras);
  std::filesystem::create_directories(home + "/accounts/f");
  EXPECT_EQ(registry.addAccount(home + "/accounts/f").colorName, "shu");
}

TEST_F(ClaudeAccountRegistryTest, AddAccountRefusesDuplicatesAndNonFolders) {
  std::filesystem::create_directories(home + "/.claude");
  std::filesystem::create_directories(home + "/accounts/work");
  std::filesystem::create_directory_symlink(home + "/accounts/work", home + "/work-link");
  { std::ofstream file(home + "/accounts/notes.txt"); }
  registry.addAccount(home + "/accounts/work");
  int announcements = 0;
  const auto token = center.addObserver(ClaudeAccountRegistry::accountsChanged, loop,
                                        [&](const platform::Notification&) { ++announcements; });

  using Kind = ClaudeAccountRegistry::RegistryError::Kind;
  const struct {
    std::string path;
    Kind kind;
    const char* messageEnd;
  } cases[] = {
      {home + "/accounts/work/", Kind::duplicate, " is already a registered Claude account"},
      {home + "/work-link", Kind::duplicate, " is already a registered Claude account"},
      {"~/.claude", Kind::duplicate, " is already a registered Claude account"},
      {home + "/accounts/notes.txt", Kind::notADirectory, " is not a directory"},
      {home + "/accounts/missing", Kind::notADirectory, " is not a directory"},
      {"accounts/work", Kind::notADirectory, " is not a directory"},
      {"", Kind::notADirectory, " is not a directory"},
  };
  for (const auto& c : cases) {
    try {
      registry.addAccount(c.path);
      ADD_FAILURE() << c.path << " was added";
    } catch (const ClaudeAccountRegistry::RegistryError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.path;
      EXPECT_TRUE(std::string_view(error.what()).ends_with(c.messageEnd)) << error.what();
      EXPECT_EQ(std::string(error.what()), error.path() + c.messageEnd);
    }
  }
  loop.runPending();
  EXPECT_EQ(registry.extraAccounts().size(), 1u);
  EXPECT_EQ(announcements, 0);
  center.removeObserver(token);
}

TEST_F(ClaudeAccountRegistryTest, RenameTrimsAndCycleColorWrapsForBothKindsOfAccount) {
  registry.persist({extra("w", home + "/work", "beni"), extra("x", home + "/x", "purple")});
  registry.renameAccount("w", "  Work \n");
  registry.renameAccount("x", " \t");
  registry.renameAccount("nobody", "Ghost");
  registry.renameAccount("default", " Personal ");
  EXPECT_EQ(registry.defaultAccount().label, "Personal");
  EXPECT_EQ(registry.extraAccounts()[0].label, "Work");
  EXPECT_EQ(registry.extraAccounts()[1].label, "x-label");

  const struct {
    std::string id;
    std::vector<std::string> colors;  // after each cycle
  } cases[] = {
      {"default", {"asagi", "yamabuki", "shu", "beni", "daidai"}},
      {"w", {"asagi", "yamabuki"}},
      {"x", {"asagi"}},
  };
  for (const auto& c : cases) {
    for (const auto& expected : c.colors) {
      registry.cycleColor(c.id);
      const auto all = registry.accounts();
      EXPECT_EQ(std::ranges::find(all, c.id, &Account::id)->colorName, expected) << c.id;
    }
  }
  registry.cycleColor("nobody");
  EXPECT_EQ(registry.extraAccounts().size(), 2u);
}

TEST_F(ClaudeAccountRegistryTest, RemoveAccountForgetsOnlyThatId) {
  registry.persist({extra("a", home + "/a"), extra("b", home + "/b"), extra("a", home + "/a2")});
  registry.removeAccount("a");
  EXPECT_EQ(registry.extraAccounts(), std::vector<Account>{extra("b", home + "/b")});
  registry.removeAccount("nobody");
  EXPECT_EQ(registry.extraAccounts(), std::vector<Account>{extra("b", home + "/b")});
}

TEST_F(ClaudeAccountRegistryTest, CandidatesAreUnregisteredUnignoredFoldersThatLookLikeClaudeFolders) {
  const auto make = [&](const std::string& name, const std::vector<std::string>& files,
                        const std::vector<std::string>& projects) {
    std::filesystem::create_directories(home + "/" + name + "/projects");
    for (const auto& file : files) std::ofstream(home + "/" + name + "/" + file) << "{}";
    for (const auto& project : projects)
      std::filesystem::create_directories(home + "/" + name + "/projects/" + project);
  };
  make(".claude", {"settings.json"}, {});                  // the default account's
  make(".claude-work", {".claude.json"}, {"-home-me-app"});  // hidden, with a project
  make("fresh", {".credentials.json"}, {});                 // no project yet
  make("registered", {"settings.json"}, {});
  make("ignored", {"settings.json"}, {});
  make("no-settings", {}, {});
  make("foreign-projects", {"settings.json"}, {"notes"});
  std::filesystem::create_directories(home + "/no-projects");
  std::ofstream(home + "/no-projects/settings.json") << "{}";
  std::ofstream(home + "/plain-file") << "x";
  registry.persist({extra("r", home + "/registered/")});
  registry.ignoreCandidate("~/ignored/");
  registry.ignoreCandidate(home + "/ignored");

  EXPECT_EQ(registry.discoverCandidates(), (std::vector<std::string>{home + "/.claude-work", home + "/fresh"}));
  EXPECT_EQ(defaults.array(ClaudeAccountRegistry::kIgnoredCandidatesKey)->size(), 1u);

  ClaudeAccountRegistry missingHome{defaults, folder / "nowhere", center};
  EXPECT_TRUE(missingHome.discoverCandidates().empty());
}

TEST(ClaudeAccountBadge, JsonHasBothKeysAndRequiresThem) {
  const Badge badge{"Work", "shu"};
  EXPECT_EQ(nlohmann::json(badge), (nlohmann::json{{"label", "Work"}, {"colorName", "shu"}}));
  EXPECT_EQ(nlohmann::json(badge).get<Badge>(), badge);
  EXPECT_THROW((nlohmann::json{{"label", "Work"}}.get<Badge>()), platform::DecodingError);
  EXPECT_THROW(nlohmann::json("Work").get<Badge>(), platform::DecodingError);
}

}  // namespace
}  // namespace tovix::agents

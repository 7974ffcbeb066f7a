#include "dashboard/agent_pages/claude_accounts_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "agents/installers/testing/hook_test_home.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "platform/paths.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using Account = ClaudeAccountRegistry::Account;
using dashboard::AgentRowAction;
using Json = nlohmann::json;

class ClaudeAccountsControllerTest : public ::testing::Test {
 protected:
  ClaudeAccountsControllerTest() { defaults.registerDefaults({{"analytics_enabled", true}}); }

  // A folder of the home folder that looks like a Claude account.
  std::string candidateFolder(const std::string& name) {
    const fs::path folder = homePath / name;
    fs::create_directories(folder / "projects");
    testing::HookTestHome::write(folder / ".claude.json", "{}");
    return folder.string();
  }
  std::string folder(const std::string& name) {
    fs::create_directories(homePath / name);
    return (homePath / name).string();
  }
  std::vector<std::string> ids(const std::vector<AgentConnectionItem>& items) const {
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(item.id());
    return found;
  }
  std::vector<AgentConnectionItem> items(std::optional<dashboard::AgentConnectionRowModel> hooksRow = std::nullopt,
                                         bool defaultInstalled = true) {
    return controller->items(hooksRow, defaultInstalled, [this] { ++toggles; }, "Momo",
                             [this](std::size_t accounts, std::size_t candidates) {
                               opened.push_back({accounts, candidates});
                             });
  }
  ClaudeAccountRowModel accountRow(const std::string& id) {
    for (const auto& item : items()) {
      if (item.id() == "account-" + id) return std::get<ClaudeAccountRowModel>(item.value);
    }
    ADD_FAILURE() << "no row for " << id;
    return {};
  }
  static std::vector<std::string> titles(const ClaudeAccountRowModel& row) {
    std::vector<std::string> found;
    for (const auto& action : row.actions) found.push_back(action.title);
    return found;
  }
  static const AgentRowAction& action(const ClaudeAccountRowModel& row, const std::string& title) {
    for (const auto& action : row.actions) {
      if (action.title == title) return action;
    }
    throw std::runtime_error("no action " + title);
  }
  // The connection-action events, without the properties every event carries.
  std::vector<Json> events() const {
    std::vector<Json> found;
    for (const auto& properties : sink.propertiesOf("desktop_app_connection_action")) {
      Json own = Json::object();
      for (const char* key : {"account_count", "app_id", "connection_type", "action", "result", "source", "surface"}) {
        if (properties.contains(key)) own[key] = properties[key];
      }
      found.push_back(own);
    }
    return found;
  }

  testing::HookTestHome testHome;
  const fs::path homePath = testHome.home();
  platform::ManualLoop main;
  platform::Paths paths{homePath};
  platform::Defaults defaults{testHome.temp / "app.json", main.clock()};
  platform::NotificationCenter center;
  ClaudeAccountRegistry registry{defaults, homePath, center};
  HookInstaller hooks{testHome.surroundings()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = main, .clock = main.clock()}};
  std::vector<ClaudeAccountsController::FolderRequest> folderRequests;
  std::optional<std::string> chosenFolder;
  std::shared_ptr<ClaudeAccountsController> controller = ClaudeAccountsController::create(
      {registry, hooks, analytics, homePath, [this](const ClaudeAccountsController::FolderRequest& request) {
         folderRequests.push_back(request);
         return chosenFolder;
       }});
  int toggles = 0;
  std::vector<std::pair<std::size_t, std::size_t>> opened;
};

TEST_F(ClaudeAccountsControllerTest, ListOrderDependsOnWhetherExtraAccountsExist) {
  const std::string found = candidateFolder("claude-found");
  const dashboard::AgentConnectionRowModel hooksRow{.id = "hooks-claude-code", .title = "Hooks"};
  controller->refresh();
  EXPECT_EQ(ids(items()), (std::vector<std::string>{"candidate-" + found, "add-account"}));
  EXPECT_EQ(ids(items(hooksRow)),
            (std::vector<std::string>{"row-hooks-claude-code", "candidate-" + found, "add-account"}));

  registry.persist({{"work", "Work", folder("work"), "asagi"}});
  controller->refresh();
  EXPECT_EQ(ids(items(hooksRow)), (std::vector<std::string>{"account-default", "account-work", "candidate-" + found,
                                                             "add-account"}));
}

TEST_F(ClaudeAccountsControllerTest, AccountRowsTellWhereTheirHooksLiveAndOfferWhatFits) {
  const std::string sibling = testHome.temp.path().string() + "/" + homePath.filename().string() + "-other";
  fs::create_directories(sibling);
  registry.persist({{"in", "In", folder("work"), "asagi"},
                    {"sib", "Sib", sibling, "beni"},
                    {"out", "Out", "/nowhere/claude", "purple"},
                    {"home", "Home", homePath.string(), "shu"}});
  hooks.installClaude(homePath / "work");
  controller->refresh();
  EXPECT_EQ(controller->extraInstalled(),
            (std::map<std::string, bool>{{"in", true}, {"sib", false}, {"out", false}, {"home", false}}));

  const struct {
    std::string id;
    std::string subtitle;
    std::vector<std::string> actions;
  } cases[] = {
      {"in", "~/work/settings.json", {"Remove"}},
      {"sib", sibling + "/settings.json, hooks missing", {"Reinstall", "Remove"}},
      {"out", "/nowhere/claude/settings.json, hooks missing", {"Reinstall", "Remove"}},
      {"home", "~/settings.json, hooks missing", {"Reinstall", "Remove"}},
  };
  for (const auto& c : cases) {
    const auto row = accountRow(c.id);
    EXPECT_EQ(row.subtitle, c.subtitle) << c.id;
    EXPECT_EQ(row.subtitleIsWarning, c.actions.size() == 2) << c.id;
    EXPECT_EQ(titles(row), c.actions) << c.id;
  }
  const auto remove = std::get<AgentRowAction::Destructive>(action(accountRow("in"), "Remove").style).confirmation;
  EXPECT_EQ(remove.title, "Remove In?");
  EXPECT_EQ(remove.message, "Tovix removes its hooks and forgets this Claude account. Momo stops reacting to it.");
  EXPECT_EQ(remove.confirmLabel, "Remove");
  EXPECT_EQ(remove.cancelLabel, "Cancel");
  EXPECT_TRUE(std::holds_alternative<AgentRowAction::Secondary>(action(accountRow("sib"), "Reinstall").style));
}

TEST_F(ClaudeAccountsControllerTest, DefaultRowTogglesTheDefaultAccountsHooks) {
  registry.persist({{"work", "Work", folder("work"), "asagi"}});
  defaults.set(ClaudeAccountRegistry::kDefaultAccountLabelKey, "Personal");
  controller->refresh();

  const auto installed = std::get<ClaudeAccountRowModel>(items(std::nullopt, true)[0].value);
  EXPECT_EQ(installed.subtitle, "Installed at ~/.claude/settings.json.");
  EXPECT_FALSE(installed.subtitleIsWarning);
  ASSERT_EQ(titles(installed), std::vector<std::string>{"Uninstall"});
  const auto question = std::get<AgentRowAction::Destructive>(installed.actions[0].style).confirmation;
  EXPECT_EQ(question.title, "Uninstall the hooks of Personal?");
  EXPECT_EQ(question.message, "Momo stops reacting to this Claude account until you install them again.");
  installed.actions[0].perform();

  const auto missing = std::get<ClaudeAccountRowModel>(items(std::nullopt, false)[0].value);
  EXPECT_EQ(missing.subtitle, "~/.claude/settings.json, hooks not installed.");
  EXPECT_TRUE(missing.subtitleIsWarning);
  ASSERT_EQ(titles(missing), std::vector<std::string>{"Install"});
  EXPECT_TRUE(std::holds_alternative<AgentRowAction::Primary>(missing.actions[0].style));
  missing.actions[0].perform();
  EXPECT_EQ(toggles, 2);
}

TEST_F(ClaudeAccountsControllerTest, AddingRegistersTheExpandedFolderWritesItsHooksAndRefusesItTwice) {
  folder("claude-work");
  int changes = 0;
  auto connection = controller->changed().connect([&] { ++changes; });

  EXPECT_EQ(controller->attemptAdd("~/claude-work/", ClaudeAccountAddSurface::sheetPath), std::nullopt);
  const std::string expanded = (homePath / "claude-work").string();
  ASSERT_EQ(controller->extraAccounts().size(), 1u);
  EXPECT_EQ(controller->extraAccounts()[0].configDir, expanded);
  EXPECT_TRUE(fs::exists(expanded + "/settings.json"));
  EXPECT_TRUE(controller->extraInstalled().at(controller->extraAccounts()[0].id));
  EXPECT_GT(changes, 0);

  EXPECT_EQ(controller->attemptAdd(expanded, ClaudeAccountAddSurface::sheetFound),
            expanded + " is already a registered Claude account");
  EXPECT_EQ(controller->attemptAdd("~/missing", std::nullopt), (homePath / "missing").string() + " is not a directory");
  EXPECT_EQ(controller->extraAccounts().size(), 1u);

  const auto properties = [](std::string result, std::optional<std::string> surface) {
    Json json{{"account_count", 1}, {"app_id", "claude-code"}, {"connection_type", "hooks_extra_account"},
              {"action", "add"},    {"result", result},        {"source", "agent_page"}};
    if (surface) json["surface"] = *surface;
    return json;
  };
  EXPECT_EQ(events(), (std::vector<Json>{properties("success", "sheet_path"), properties("failure", "sheet_found"),
                                         properties("failure", std::nullopt)}));
}

TEST_F(ClaudeAccountsControllerTest, AnAccountWhoseHooksFailedStaysListedForAReinstall) {
  const std::string broken = folder("broken");
  testing::HookTestHome::write(broken + "/settings.json", "[1, 2]");

  const auto message = controller->attemptAdd(broken, ClaudeAccountAddSurface::sheetBrowse);
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->empty());
  EXPECT_EQ(events().back()["result"], "failure");
  ASSERT_EQ(controller->extraAccounts().size(), 1u);
  const auto row = accountRow(controller->extraAccounts()[0].id);
  EXPECT_EQ(row.subtitle, "~/broken/settings.json, hooks missing");
  EXPECT_EQ(titles(row), (std::vector<std::string>{"Reinstall", "Remove"}));
  EXPECT_EQ(controller->attemptAdd(broken, ClaudeAccountAddSurface::sheetPath),
            broken + " is already a registered Claude account");

  action(row, "Reinstall").perform();
  EXPECT_EQ(controller->error(), message);
  EXPECT_EQ(events().back()["action"], "reinstall");
  EXPECT_EQ(events().back()["result"], "failure");
  EXPECT_FALSE(events().back().contains("surface"));

  testing::HookTestHome::write(broken + "/settings.json", "{}");
  action(row, "Reinstall").perform();
  EXPECT_EQ(controller->error(), std::nullopt);
  EXPECT_EQ(events().back()["result"], "success");
  EXPECT_EQ(titles(accountRow(row.id)), std::vector<std::string>{"Remove"});
}

TEST_F(ClaudeAccountsControllerTest, RemovingForgetsTheAccountEvenWhenItsHooksCannotBeTakenOut) {
  const std::string kept = folder("kept");
  const std::string work = folder("work");
  const std::string broken = folder("broken");
  registry.persist(
      {{"kept", "Kept", kept, "asagi"}, {"work", "Work", work, "shu"}, {"broken", "Broken", broken, "beni"}});
  hooks.installClaude(work);
  controller->refresh();

  action(accountRow("work"), "Remove").perform();
  EXPECT_FALSE(hooks.isRegistered(HookAgentConfig::claudeAccount(work)));
  EXPECT_EQ(controller->error(), std::nullopt);
  EXPECT_TRUE(testHome.storedFlags.empty()) << "the default account's hooks stay enabled";
  EXPECT_EQ(events().back()["result"], "success");
  EXPECT_EQ(events().back()["account_count"], 2);

  testing::HookTestHome::write(broken + "/settings.json", "not json");
  action(accountRow("broken"), "Remove").perform();
  EXPECT_TRUE(controller->error());
  EXPECT_EQ(controller->extraAccounts(), (std::vector<Account>{{"kept", "Kept", kept, "asagi"}}));
  EXPECT_EQ(events().back()["action"], "remove");
  EXPECT_EQ(events().back()["result"], "failure");
  EXPECT_EQ(events().back()["account_count"], 1);
}

TEST_F(ClaudeAccountsControllerTest, CandidateLinesIgnoreOrAddTheirFolder) {
  const std::string ignored = candidateFolder("claude-a");
  const std::string added = candidateFolder("claude-b");
  controller->refresh();
  const auto candidate = [&](const std::string& path) {
    for (const auto& item : items()) {
      if (item.id() == "candidate-" + path) return std::get<ClaudeCandidateRowModel>(item.value);
    }
    throw std::runtime_error("no candidate " + path);
  };

  candidate(ignored).ignore();
  EXPECT_EQ(controller->candidates(), std::vector<std::string>{added});
  EXPECT_EQ(events().back(), (Json{{"account_count", 0}, {"app_id", "claude-code"},
                                   {"connection_type", "hooks_extra_account"}, {"action", "ignore_scanned"},
                                   {"result", "success"}, {"source", "agent_page"}}));

  const auto add = candidate(added).add;
  add();
  EXPECT_TRUE(controller->candidates().empty());
  EXPECT_EQ(events().back()["surface"], "card_found");
  EXPECT_EQ(events().back()["account_count"], 1);

  registry.removeAccount(controller->extraAccounts()[0].id);
  fs::remove_all(added);
  add();
  EXPECT_EQ(controller->error(), added + " is not a directory") << "a failed add from the list shows on the page";
}

TEST_F(ClaudeAccountsControllerTest, TheAddLineRefreshesOpensTheSheetAndReportsTheCounts) {
  const auto addLine = std::get<AgentConnectionItem::AddClaudeAccount>(items().back().value);
  candidateFolder("claude-late");
  registry.persist({{"work", "Work", folder("work"), "asagi"}});
  addLine.perform();
  EXPECT_TRUE(controller->showsAddSheet());
  EXPECT_EQ(opened, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}}));
  controller->setShowsAddSheet(false);
  EXPECT_FALSE(controller->showsAddSheet());
}

TEST_F(ClaudeAccountsControllerTest, RowCallbacksRenameRecolourAndOutliveNothing) {
  registry.persist({{"work", "Work", folder("work"), "asagi"}});
  controller->refresh();
  auto row = accountRow("work");
  row.rename("Job");
  row.cycleColor();
  EXPECT_EQ(controller->extraAccounts()[0].label, "Job");
  EXPECT_EQ(controller->extraAccounts()[0].colorName, "yamabuki");
  accountRow("default").cycleColor();
  EXPECT_EQ(controller->defaultAccount().colorName, "asagi");

  const auto candidateAdd = items().back();
  row = accountRow("work");
  controller.reset();
  row.rename("Gone");
  row.cycleColor();
  action(row, "Remove").perform();
  std::get<AgentConnectionItem::AddClaudeAccount>(candidateAdd.value).perform();
  EXPECT_EQ(registry.extraAccounts()[0].label, "Job");
  EXPECT_EQ(registry.extraAccounts()[0].colorName, "yamabuki");
  EXPECT_TRUE(opened.empty());
}

TEST_F(ClaudeAccountsControllerTest, BrowseAsksForOneFolderStartingAtHome) {
  EXPECT_EQ(controller->browse(), std::nullopt);
  chosenFolder = "/picked";
  EXPECT_EQ(controller->browse(), "/picked");
  ASSERT_EQ(folderRequests.size(), 2u);
  EXPECT_EQ(folderRequests[0].startFolder, homePath);
  EXPECT_EQ(folderRequests[0].message, "Choose the folder this account uses (its CLAUDE_CONFIG_DIR)");
  EXPECT_EQ(folderRequests[0].confirmLabel, "Add Account");
}

TEST(ClaudeAccountAddSurfaceTest, RawValuesRoundTripAndOtherTextsAreNone) {
  for (const auto surface : {ClaudeAccountAddSurface::cardFound, ClaudeAccountAddSurface::sheetFound,
                             ClaudeAccountAddSurface::sheetPath, ClaudeAccountAddSurface::sheetBrowse}) {
    EXPECT_EQ(claudeAccountAddSurface(rawValue(surface)), surface);
  }
  EXPECT_EQ(rawValue(ClaudeAccountAddSurface::sheetBrowse), "sheet_browse");
  EXPECT_EQ(claudeAccountAddSurface("sheet"), std::nullopt);
  EXPECT_EQ(claudeAccountAddSurface(""), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents

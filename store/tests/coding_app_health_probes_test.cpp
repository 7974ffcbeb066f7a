#include "store/coding_app_health_probes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "diagnostics/app_health_snapshot_store.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "platform/clock.h"
#include "platform/manual_loop.h"
#include "platform/process_runner.h"
#include "platform/testing/temp_folder.h"

namespace tovix::store {
namespace {

namespace fs = std::filesystem;
using diagnostics::AppHealthPhase;
using diagnostics::AppHealthRefreshReason;
using diagnostics::AppHealthSnapshot;
using diagnostics::SystemAppOverviewStatus;
using Status = SystemAppOverviewStatus;

// The seven probes over the real installers on a temporary home, whose
// PATH is one bin folder where the tests write fake agent programs.
class CodingAppHealthProbesTest : public ::testing::Test {
 protected:
  CodingAppHealthProbesTest() {
    const auto environment = [this](const std::string& name) -> std::optional<std::string> {
      if (name == "PATH") return (temp.path() / "bin").string();
      return std::nullopt;
    };
    // As it ships: the hook program and the plug-ins beside `tovix`.
    const fs::path programFolder = fs::path(PROGRAM_FOLDER);
    hooks = agents::HookInstallers::create(
        {.home = home(), .programFolder = programFolder, .environment = environment, .storeFlag = [](auto&&...) {}});
    plugins = AgentPluginInstallers::create({.home = home(),
                                             .tovixHome = home() / ".tovix-desktop",
                                             .programFolder = programFolder,
                                             .environment = environment,
                                             .processes = processes,
                                             .hookInstallers = hooks,
                                             .apiToken = [] { return std::string("token-for-tests"); },
                                             .recordOpenCodeDisabled = [](bool) {}});
    probes = CodingAppHealthProbes::create({.hookInstallers = hooks,
                                            .pluginInstallers = plugins,
                                            .extraClaudeAccounts = [this] { return extraAccounts; },
                                            .codexSessionsRoot = home() / ".codex/sessions",
                                            .hermesHookSeen = [this] { return hermesHookSeen; },
                                            .clock = clock});
  }

  fs::path home() const { return temp.path() / "home"; }

  // A shell script in the bin folder.
  void program(const std::string& name, const std::string& body) const {
    fs::create_directories(temp.path() / "bin");
    const auto path = temp.path() / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
  }
  // A program that answers `version` to "--version" and agrees to the rest.
  void versionedProgram(const std::string& name, const std::string& version) const {
    program(name, "[ \"$1\" = --version ] && echo '" + version + "'\nexit 0\n");
  }
  // Hermes keeping its own configuration, as `hermes plugins enable|disable` does.
  void fakeHermes() const {
    program("hermes", "config='" + (home() / ".hermes/config.yaml").string() +
                          "'\n"
                          "case \"$1 $2\" in\n"
                          "  --version*) echo 'Hermes Agent v0.17.0' ;;\n"
                          "  'plugins enable') printf 'plugins:\\n  enabled:\\n    - tovix\\n' > \"$config\" ;;\n"
                          "  'plugins disable') printf 'plugins:\\n  enabled: []\\n' > \"$config\" ;;\n"
                          "esac\n");
  }

  AppHealthSnapshot snapshot(const std::string& appId) {
    for (const auto& probe : probes) {
      if (probe->appId() == appId) return probe->snapshot(AppHealthRefreshReason::manual);
    }
    ADD_FAILURE() << "no probe for " << appId;
    return {};
  }

  platform::testing::TempFolder temp;
  platform::ManualClock clock;
  platform::ProcessRunner processes;
  std::shared_ptr<agents::HookInstallers> hooks;
  std::shared_ptr<AgentPluginInstallers> plugins;
  std::vector<agents::HookChecks::ClaudeAccount> extraAccounts;
  bool hermesHookSeen = false;
  std::vector<std::shared_ptr<diagnostics::AppHealthProbe>> probes;
};

TEST_F(CodingAppHealthProbesTest, OneProbePerCodingAgentInTheListsOrder) {
  std::vector<std::string> ids;
  for (const auto& probe : probes) ids.push_back(probe->appId());
  EXPECT_EQ(ids, (std::vector<std::string>{"claude-code", "codex", "kimi-code", "grok-build", "opencode", "cursor",
                                           "hermes"}));
}

TEST_F(CodingAppHealthProbesTest, NothingInstalledLeavesEveryAgentDisconnectedOrUnavailable) {
  const std::map<std::string, Status> expected = {
      {"claude-code", Status::disconnected}, {"codex", Status::disconnected},      {"kimi-code", Status::unavailable},
      {"grok-build", Status::unavailable},   {"opencode", Status::unavailable},    {"cursor", Status::unavailable},
      {"hermes", Status::unavailable}};
  for (const auto& [appId, status] : expected) {
    const auto result = snapshot(appId);
    EXPECT_EQ(result.appId, appId);
    EXPECT_EQ(result.status, status) << appId;
    EXPECT_EQ(result.phase, AppHealthPhase::succeeded) << appId;
    EXPECT_EQ(result.reason, AppHealthRefreshReason::manual) << appId;
    EXPECT_EQ(result.checkedAt, clock.now()) << appId;
    EXPECT_EQ(result.diagnostics.at("installed_version"), "not-detected") << appId;
    EXPECT_EQ(result.diagnostics.at("version_review_required"), "false") << appId;
  }
  EXPECT_EQ(snapshot("codex").diagnostics,
            (AppHealthSnapshot::Diagnostics{{"binary_detected", "false"},
                                            {"hook_registered", "false"},
                                            {"session_logs_detected", "false"},
                                            {"installed_version", "not-detected"},
                                            {"tested_version", "0.147.0"},
                                            {"version_review_required", "false"}}));
}

TEST_F(CodingAppHealthProbesTest, InstalledIntegrationsAreConnectedWithTheirVersions) {
  versionedProgram("claude", "2.1.227 (Claude Code)");
  versionedProgram("codex", "codex-cli 0.150.0");
  versionedProgram("kimi", "0.36.1");
  versionedProgram("grok", "grok 1.0.4");
  versionedProgram("opencode", "1.18.18");
  versionedProgram("cursor", "3.16.17\nabc123\nx64");
  fakeHermes();
  auto& claude = hooks->hooks();
  claude.install(claude.claude());
  claude.install(claude.codex());
  claude.install(claude.cursor());
  hooks->grok().install();
  hooks->kimi().install();
  plugins->openCode().install();
  plugins->hermes().install();

  for (const char* appId : {"claude-code", "codex", "kimi-code", "grok-build", "cursor"}) {
    const auto result = snapshot(appId);
    EXPECT_EQ(result.status, Status::connected) << appId;
    EXPECT_EQ(result.diagnostics.at("hook_registered"), "true") << appId;
  }
  // Hermes is set up but has not been heard from yet.
  EXPECT_EQ(snapshot("hermes").status, Status::ready);
  hermesHookSeen = true;
  EXPECT_EQ(snapshot("hermes").status, Status::connected);
  EXPECT_EQ(snapshot("hermes").diagnostics.at("latest_hook_seen"), "true");

  const auto codex = snapshot("codex").diagnostics;
  EXPECT_EQ(codex.at("installed_version"), "codex-cli 0.150.0");
  EXPECT_EQ(codex.at("version_review_required"), "true");
  EXPECT_EQ(snapshot("cursor").diagnostics.at("installed_version"), "3.16.17");
  EXPECT_EQ(snapshot("cursor").diagnostics.at("version_review_required"), "false");
  EXPECT_EQ(snapshot("grok-build").diagnostics.at("installed_version"), "1.0.4");
  EXPECT_EQ(snapshot("opencode").diagnostics,
            (AppHealthSnapshot::Diagnostics{{"binary_detected", "true"},
                                            {"plugin_installed", "true"},
                                            {"plugin_current", "true"},
                                            {"token_current", "true"},
                                            {"installed_version", "1.18.18"},
                                            {"tested_version", "1.18.18"},
                                            {"plugin_version", "1.0.0"},
                                            {"version_review_required", "false"}}));
}

TEST_F(CodingAppHealthProbesTest, AClaudeAccountWithoutHooksDisconnectsClaudeCode) {
  auto& claude = hooks->hooks();
  claude.install(claude.claude());
  extraAccounts = {{.id = "work", .label = "Work", .configDir = home() / ".claude-work"},
                   {.id = "home", .label = "Home", .configDir = home() / ".claude-home"},
                   {.id = "lab", .label = "Lab", .configDir = home() / ".claude-lab"}};
  claude.installClaude(home() / ".claude-home");

  const auto result = snapshot("claude-code");
  EXPECT_EQ(result.status, Status::disconnected);
  EXPECT_EQ(result.diagnostics.at("hook_registered"), "true");
  EXPECT_EQ(result.diagnostics.at("accounts_missing_hooks"), "Work, Lab");

  claude.installClaude(home() / ".claude-work");
  claude.installClaude(home() / ".claude-lab");
  EXPECT_EQ(snapshot("claude-code").status, Status::connected);
  EXPECT_FALSE(snapshot("claude-code").diagnostics.contains("accounts_missing_hooks"));
}

TEST_F(CodingAppHealthProbesTest, CodexCountsAsConnectedByItsSessionLogsAlone) {
  fs::create_directories(home() / ".codex/sessions");
  const auto result = snapshot("codex");
  EXPECT_EQ(result.status, Status::connected);
  EXPECT_EQ(result.diagnostics.at("session_logs_detected"), "true");
  EXPECT_EQ(result.diagnostics.at("hook_registered"), "false");
}

TEST_F(CodingAppHealthProbesTest, AStaleOrSwitchedOffIntegrationIsDisconnected) {
  versionedProgram("opencode", "OpenCode 1.20.0");
  versionedProgram("grok", "grok 1.0.4");
  fakeHermes();
  plugins->openCode().install();
  plugins->hermes().install();
  hooks->grok().install();

  // An OpenCode plug-in of an older Tovix.
  const fs::path pluginFile = home() / ".config/opencode/plugins/tovix-desktop.js";
  std::string text;
  {
    std::ifstream in(pluginFile);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto at = text.find("1.0.0");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(pluginFile) << text.replace(at, 5, "0.9.0");
  const auto openCode = snapshot("opencode");
  EXPECT_EQ(openCode.status, Status::disconnected);
  EXPECT_EQ(openCode.diagnostics.at("plugin_installed"), "true");
  EXPECT_EQ(openCode.diagnostics.at("plugin_current"), "false");
  EXPECT_EQ(openCode.diagnostics.at("version_review_required"), "true");

  // Hermes with the plug-in switched off: not searched for events.
  hermesHookSeen = true;
  std::ofstream(home() / ".hermes/config.yaml") << "plugins:\n  enabled: []\n";
  const auto hermes = snapshot("hermes");
  EXPECT_EQ(hermes.status, Status::disconnected);
  EXPECT_EQ(hermes.diagnostics.at("plugin_enabled"), "false");
  EXPECT_EQ(hermes.diagnostics.at("latest_hook_seen"), "false");

  // Grok Build's hooks without the shared leader setting.
  std::ofstream(home() / ".grok/config.toml", std::ios::trunc) << "";
  const auto grok = snapshot("grok-build");
  EXPECT_EQ(grok.status, Status::disconnected);
  EXPECT_EQ(grok.diagnostics.at("shared_leader_enabled"), "false");
}

TEST_F(CodingAppHealthProbesTest, TheDurationRunsFromTheCallToTheResult) {
  versionedProgram("claude", "2.1.227");
  // The clock moves while the probe runs its lookups.
  auto slowClock = [&] {
    return CodingAppHealthProbes::create({.hookInstallers = hooks,
                                          .pluginInstallers = plugins,
                                          .extraClaudeAccounts =
                                              [this] {
                                                clock.advance(1.5);
                                                return extraAccounts;
                                              },
                                          .codexSessionsRoot = home() / ".codex/sessions",
                                          .hermesHookSeen = [] { return false; },
                                          .clock = clock});
  }();
  const double start = clock.now();
  const auto result = slowClock.front()->snapshot(AppHealthRefreshReason::appLaunch);
  EXPECT_EQ(result.duration, 1.5);
  EXPECT_EQ(result.checkedAt, start + 1.5);
  EXPECT_EQ(result.reason, AppHealthRefreshReason::appLaunch);
}

// Holds the probes' runs: a run not yet taken is a probe that hangs.
class HeldRuns final : public platform::WorkQueue {
 public:
  void post(platform::Job job) override { jobs.push_back(std::move(job)); }
  std::vector<platform::Job> jobs;
};

TEST_F(CodingAppHealthProbesTest, TheStoreCutsOffAProbeThatHangsAndIgnoresItsLateAnswer) {
  platform::ManualLoop main;
  HeldRuns runs;
  platform::ManualLoop files;
  diagnostics::DiagnosticBreadcrumbs breadcrumbs(temp.path() / "data", main.clock(), files);
  diagnostics::AppHealthSnapshotStore store({.probes = probes,
                                             .breadcrumbs = breadcrumbs,
                                             .main = main,
                                             .background = runs,
                                             .clock = main.clock()});
  store.refresh({"kimi-code"}, AppHealthRefreshReason::detailOpened);
  ASSERT_EQ(runs.jobs.size(), 1u);

  main.advance(diagnostics::AppHealthSnapshotStore::defaultProbeTimeout);
  EXPECT_EQ(store.snapshotsById().at("kimi-code").phase, AppHealthPhase::timedOut);

  versionedProgram("kimi", "0.36.1");
  runs.jobs.front()();
  main.runPending();
  EXPECT_EQ(store.snapshotsById().at("kimi-code").phase, AppHealthPhase::timedOut);
}

TEST(CodingAppHealthProbesHermesEvents, OnlyADecodedRealHermesEventCounts) {
  using Entry = doctor::HookDiagnostics::Entry;
  const Entry hermes{.stage = "local_server_decode", .source = "hermes-agent", .status = "decoded"};
  auto with = [&](auto change) {
    Entry entry = hermes;
    change(entry);
    return entry;
  };
  const std::vector<std::pair<const char*, Entry>> cases = {
      {"a decoded Hermes event", hermes},
      {"the client kind naming Hermes",
       with([](Entry& e) { e.source.reset(), e.assistantClientKind = "hermes"; })},
      {"a session that only starts like a doctor's", with([](Entry& e) { e.sessionId = "run-doctor-test-1"; })},
  };
  for (const auto& [what, entry] : cases) EXPECT_TRUE(CodingAppHealthProbes::showsHermesEvent({entry})) << what;

  const std::vector<std::pair<const char*, Entry>> ignored = {
      {"another stage", with([](Entry& e) { e.stage = "hook_router"; })},
      {"a failed decode", with([](Entry& e) { e.status = "failed"; })},
      {"the doctor's test event", with([](Entry& e) { e.sessionId = "doctor-test-42"; })},
      {"another agent", with([](Entry& e) { e.source = "codex"; })},
  };
  for (const auto& [what, entry] : ignored) EXPECT_FALSE(CodingAppHealthProbes::showsHermesEvent({entry})) << what;
  EXPECT_TRUE(CodingAppHealthProbes::showsHermesEvent({ignored[0].second, hermes})) << "any entry of the ring counts";
}

}  // namespace
}  // namespace tovix::store

#include "focus/ide_extension_status_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/testing/recording_analytics_sink.h"
#include "focus/extension_error.h"
#include "focus/testing/fake_editors.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"

namespace tovix::focus {
namespace {

using Reason = IDEExtensionStatusStore::RefreshReason;
using Kind = IDEStatus::ProbeFailure::Kind;
using Json = nlohmann::json;

IDEStatus notDetected(const std::string& command) { return {command, command, IDEStatus::NotDetected{}}; }
IDEStatus notInstalled(const std::string& command) { return {command, command, IDEStatus::NotInstalled{}}; }
IDEStatus installed(const std::string& command) { return {command, command, IDEStatus::Installed{}}; }
IDEStatus failed(const std::string& command, Kind kind) {
  return {command, command, IDEStatus::ProbeFailure{kind, command + " went wrong"}};
}

class IDEExtensionStatusStoreTest : public ::testing::Test {
 protected:
  IDEExtensionStatusStoreTest() { defaults.registerDefaults({{"analytics_enabled", true}}); }

  // Runs background and main work until none is left.
  void settle() {
    while (background.runPending() + main.runPending() > 0) {
    }
  }

  std::vector<Json> events(std::string_view name) const {
    std::vector<Json> found;
    for (const auto& capture : sink.captures) {
      if (capture.event == name) found.push_back(capture.properties);
    }
    return found;
  }
  std::vector<Json> refreshEvents() const { return events("desktop_ide_extension_status_refreshed"); }
  std::vector<Json> operationalErrors() const { return events("desktop_operational_error"); }

  // Starts an action on the main loop and gives the error it ended with.
  std::optional<std::string> runToEnd(platform::Task<void> action) {
    std::optional<std::string> error;
    bool done = false;
    platform::spawn(main, std::move(action), [&](platform::Outcome<void> outcome) {
      done = true;
      try {
        outcome.take();
      } catch (const std::exception& failure) {
        error = failure.what();
      }
    });
    // The action ends before the refresh it starts has probed.
    while (!done && background.runPending() + main.runPending() > 0) {
    }
    EXPECT_TRUE(done);
    return error;
  }

  testing::FakeEditors editors;
  platform::ManualLoop main;
  platform::ManualLoop background;
  platform::Paths paths{editors.home()};
  platform::Defaults defaults{editors.root() / "app.json", main.clock()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = main, .clock = main.clock()}};
  ExtensionInstaller installer = editors.installer();
  ExtensionUpgrader upgrader{installer, defaults, main, background};
  std::vector<IDEStatus> probeResult{notDetected("cursor"), notDetected("code")};
  int probes = 0;
  IDEExtensionStatusStore store{installer, upgrader, defaults, analytics, main.clock(), main, background, [this] {
                                  ++probes;
                                  return probeResult;
                                }};
};

TEST_F(IDEExtensionStatusStoreTest, ARefreshProbesOffTheMainLoopAndPublishesTheResult) {
  platform::testing::CapturedLog log;
  int changes = 0;
  auto connection = store.observe([&] { ++changes; });
  probeResult = {installed("cursor"), notDetected("code")};

  store.refresh(Reason::manual, false, true, false);
  EXPECT_TRUE(store.isRefreshing());
  EXPECT_EQ(store.lastRefreshReason(), Reason::manual);
  EXPECT_EQ(changes, 1);
  main.runPending();
  EXPECT_EQ(probes, 0) << "the probe waits for the background queue";

  main.clock().advance(3);
  settle();
  EXPECT_FALSE(store.isRefreshing());
  EXPECT_EQ(store.statuses(), probeResult);
  EXPECT_EQ(store.lastRefreshedAt(), main.clock().now());
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(defaults.boolValue(IDEExtensionStatusStore::runtimeGateKey));
  EXPECT_TRUE(log.contains("[tovix-desktop] IDE extension status reason=manual detected=1 installed=1 failed=0"));
}

TEST_F(IDEExtensionStatusStoreTest, EachEditorsStateSetsTheGateTheEventAndTheErrorReports) {
  struct Case {
    const char* what;
    std::vector<IDEStatus> result;
    std::optional<bool> gate;  // nothing: the stored flag stays as it was
    Json event;
    std::vector<std::string> reportedKinds;
  };
  const Case cases[] = {
      {"nothing found",
       {notDetected("cursor"), notDetected("code"), notDetected("code-insiders"), notDetected("windsurf")},
       false,
       {{"detected_count", 0}, {"installed_count", 0}, {"failed_count", 0}, {"failure_kinds", Json::array()},
        {"any_installed", false}},
       {}},
      {"found without the extension",
       {notDetected("cursor"), notInstalled("code"), notInstalled("webstorm")},
       false,
       {{"detected_count", 2}, {"installed_count", 0}, {"failed_count", 0}, {"failure_kinds", Json::array()},
        {"any_installed", false}},
       {}},
      {"installed beside a failure",
       {installed("cursor"), failed("code", Kind::launchFailed)},
       true,
       {{"detected_count", 2}, {"installed_count", 1}, {"failed_count", 1}, {"failure_kinds", {"launch_failed"}},
        {"any_installed", true}},
       {"launch_failed"}},
      {"too slow",
       {failed("cursor", Kind::timedOut), notInstalled("code")},
       std::nullopt,
       {{"detected_count", 2}, {"installed_count", 0}, {"failed_count", 1}, {"failure_kinds", {"timed_out"}},
        {"any_installed", false}},
       {}},
      {"every failure kind",
       {failed("cursor", Kind::unexpected), failed("code", Kind::notExecutable), failed("windsurf", Kind::nonzeroExit),
        failed("code-insiders", Kind::timedOut), failed("rider", Kind::unexpected)},
       std::nullopt,
       {{"detected_count", 5}, {"installed_count", 0}, {"failed_count", 5},
        {"failure_kinds", {"nonzero_exit", "not_executable", "timed_out", "unexpected", "unexpected"}},
        {"any_installed", false}},
       {"unexpected", "not_executable", "unexpected"}},
  };
  for (const bool before : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      defaults.set(IDEExtensionStatusStore::runtimeGateKey, before);
      sink.captures.clear();
      probeResult = c.result;
      store.refresh(Reason::retry, true, true, false);
      settle();

      EXPECT_EQ(IDEExtensionStatusStore::runtimeGateValue(c.result), c.gate);
      EXPECT_EQ(defaults.boolValue(IDEExtensionStatusStore::runtimeGateKey), c.gate.value_or(before));
      const auto refreshed = refreshEvents();
      ASSERT_EQ(refreshed.size(), 1u);
      EXPECT_EQ(refreshed[0]["reason"], "retry");
      for (const auto& [key, value] : c.event.items()) EXPECT_EQ(refreshed[0][key], value) << key;

      const auto errors = operationalErrors();
      std::vector<std::string> kinds;
      for (const auto& error : errors) {
        EXPECT_EQ(error["operation"], "ide_extension_status_probe");
        EXPECT_EQ(error["reason"], "retry");
        EXPECT_EQ(error["ide_name"], error["ide_command"]);
        EXPECT_EQ(error["error_message"], error["ide_command"].get<std::string>() + " went wrong");
        kinds.push_back(error["failure_kind"]);
      }
      EXPECT_EQ(kinds, c.reportedKinds);
      // Past the hour in which error reports are not repeated.
      main.clock().advance(2 * 3600);
    }
  }
}

TEST_F(IDEExtensionStatusStoreTest, WithoutAGateSyncOrAResultNothingIsWrittenOrRecorded) {
  EXPECT_EQ(IDEExtensionStatusStore::runtimeGateValue({}), std::nullopt);
  probeResult = {notInstalled("code")};
  store.refresh(Reason::onboarding, true, false, false);
  settle();
  probeResult = {};
  store.refresh(Reason::onboarding, true, true, false);
  settle();
  EXPECT_EQ(defaults.object(IDEExtensionStatusStore::runtimeGateKey), std::nullopt);
  EXPECT_TRUE(refreshEvents().empty());
}

TEST_F(IDEExtensionStatusStoreTest, RefreshesAreNeitherDoubledNorRepeatedWithinASecond) {
  store.refresh(Reason::startup, true, true, false);
  store.refresh(Reason::retry, true, true, false);
  EXPECT_EQ(store.lastRefreshReason(), Reason::startup) << "a running refresh is not restarted";
  settle();
  EXPECT_EQ(probes, 1);

  main.clock().advance(0.5);
  store.refresh(Reason::manual, false, true, false);
  settle();
  EXPECT_EQ(probes, 1) << "half a second after the last start";
  EXPECT_EQ(store.lastRefreshReason(), Reason::startup);

  main.clock().advance(0.5);
  store.refresh(Reason::manual, false, true, false);
  settle();
  EXPECT_EQ(probes, 2) << "a full second after the last start";
  store.refresh(Reason::retry, true, true, false);
  settle();
  EXPECT_EQ(probes, 3) << "a forced refresh ignores the interval";
}

TEST_F(IDEExtensionStatusStoreTest, TheStartUpRefreshUpgradesOnceWhenTheExtensionIsInstalled) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.program("code");
  const std::string reinstall =
      "code --install-extension " + (editors.resources() / ExtensionInstaller::kVSIXFileName).string() + " --force\n";

  probeResult = {notInstalled("code")};
  store.refresh(Reason::startup, true, true, true);
  settle();
  EXPECT_EQ(editors.calls(), "") << "nothing to upgrade without the extension";

  probeResult = {installed("code")};
  store.refresh(Reason::retry, true, true, false);
  settle();
  EXPECT_EQ(editors.calls(), "") << "only the start-up refresh upgrades";

  store.refresh(Reason::startup, true, true, true);
  settle();
  EXPECT_EQ(editors.calls(), reinstall);
  EXPECT_EQ(defaults.string(ExtensionUpgrader::versionKey), "1.0.0");

  store.refresh(Reason::startup, true, true, true);
  settle();
  EXPECT_EQ(editors.calls(), reinstall) << "the next start finds the version upgraded";
}

TEST_F(IDEExtensionStatusStoreTest, AFailedActionIsReportedAndRethrownWithoutARefresh) {
  EXPECT_EQ(runToEnd(store.install("cursor")), "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)");
  EXPECT_EQ(runToEnd(store.uninstall("clion")), "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)");
  editors.program("code");
  EXPECT_EQ(runToEnd(store.installAll()), "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)");
  EXPECT_EQ(runToEnd(store.install("code")), "VS Code extension file not found in app bundle");
  EXPECT_FALSE(store.isRefreshing());
  EXPECT_EQ(probes, 0);

  const auto errors = operationalErrors();
  ASSERT_EQ(errors.size(), 4u);
  const std::pair<const char*, const char*> expected[] = {{"ide_extension_install", "cursor"},
                                                          {"ide_extension_uninstall", "clion"},
                                                          {"ide_extension_install_all", "all"},
                                                          {"ide_extension_install", "code"}};
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i]["operation"], expected[i].first);
    EXPECT_EQ(errors[i]["ide_command"], expected[i].second);
    EXPECT_EQ(errors[i]["error_type"], "ExtensionInstaller.ExtensionError");
  }
}

TEST_F(IDEExtensionStatusStoreTest, ASuccessfulActionStartsAForcedRefresh) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.program("code");
  const struct {
    platform::Task<void> (IDEExtensionStatusStore::*action)(std::string);
    const char* command;
    Reason reason;
  } cases[] = {
      {&IDEExtensionStatusStore::install, "code", Reason::installAction},
      {&IDEExtensionStatusStore::uninstall, "code", Reason::uninstallAction},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runToEnd((store.*c.action)(c.command)), std::nullopt);
    EXPECT_TRUE(store.isRefreshing());
    EXPECT_EQ(store.lastRefreshReason(), c.reason);
    settle();
  }
  EXPECT_EQ(runToEnd(store.installAll()), std::nullopt);
  EXPECT_EQ(store.lastRefreshReason(), Reason::installAction);
  settle();
  EXPECT_EQ(probes, 3);
  EXPECT_TRUE(operationalErrors().empty());
  EXPECT_EQ(editors.calls(), "code --install-extension " +
                                 (editors.resources() / ExtensionInstaller::kVSIXFileName).string() +
                                 " --force\ncode --uninstall-extension tovix.tovix-terminal-focus\n"
                                 "code --install-extension " +
                                 (editors.resources() / ExtensionInstaller::kVSIXFileName).string() + " --force\n");
}

TEST_F(IDEExtensionStatusStoreTest, WorkEndingAfterTheStoreIsGoneChangesNothing) {
  auto shortLived = std::make_unique<IDEExtensionStatusStore>(installer, upgrader, defaults, analytics, main.clock(),
                                                              main, background, [] {
                                                                return std::vector<IDEStatus>{installed("code")};
                                                              });
  shortLived->refresh(Reason::startup, true, true, true);
  background.runPending();
  shortLived.reset();
  settle();
  EXPECT_EQ(defaults.object(IDEExtensionStatusStore::runtimeGateKey), std::nullopt);
}

}  // namespace
}  // namespace tovix::focus

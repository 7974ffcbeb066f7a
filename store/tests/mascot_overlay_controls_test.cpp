#include "store/mascot_overlay_controls.h"

#include <fstream>

#include <gtest/gtest.h>

#include "account/local_storage.h"
#include "platform/completion.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "store/tests/mascot_updates_harness.h"

namespace tovix::store {
namespace {

using platform::Uuid;
using Entry = apps::WorkWithMeSystemApp::Entry;
using Kind = mascot::OwnedMascotInstallResult::Kind;
using Reason = mascot::OwnedMascotLibrary::RefreshReason;

using testing::kCat;
using testing::kDog;
const Uuid kGone = *Uuid::parse("44444444-4444-4444-8444-444444444444");

nlohmann::json config(const char* name) { return {{"name", name}}; }

nlohmann::json record(const Uuid& id, const char* name) {
  return {{"savedMascotSchemaVersion", 2}, {"id", id.text()}, {"name", name},
          {"config", config(name)},        {"listingId", name}, {"addedAt", 10}};
}

// An overlay that keeps its switch, its persisted and shown configuration, and
// logs every call the controls make, in order.
class FakeOverlay final : public overlay::OverlayManager,
                          public overlay::MascotOverlayModeLifecycleCoordinator,
                          public overlay::MascotOverlaySnoozeCoordinator {
 public:
  explicit FakeOverlay(std::vector<std::string>& log) : log_(log) {}

  platform::LifetimeGuard::Entry lifetimeEntry() const override { return lifetime_.entry(); }
  bool isOverlayEnabled() const override { return enabled; }
  bool isOverlayActive() const override { return shown.has_value(); }
  std::optional<nlohmann::json> currentConfig() const override { return shown; }
  MascotOverlaySnoozeCoordinator* snoozeCoordinator() override { return hasSnooze ? this : nullptr; }
  MascotOverlayModeLifecycleCoordinator& ensureModeLifecycleCoordinator() override { return *this; }
  void showOverlayWithConfig(const nlohmann::json& config, const std::string& reason,
                             const std::optional<mascot::MascotRuntimeVersionIdentity>&) override {
    log_.push_back("show " + config["name"].get<std::string>() + " " + reason);
    shown = config;
  }
  void updatePersistentOverlayConfig(const nlohmann::json& config) override {
    log_.push_back("persist " + config["name"].get<std::string>());
    persisted = config;
  }

  void installControlContext(const overlay::OverlayControlContext&) override {}
  std::optional<overlay::MascotOverlayPanelSet> mascotPanelSet() const override { return std::nullopt; }
  std::vector<apps::TovixSurfaceParticipant> currentSurfaceParticipants() const override { return {}; }
  void applySurfaceDecisions(const std::vector<apps::TovixSurfaceParticipantDecision>&) override {}

  void prepareForMascotPresentation() override { log_.push_back("prepare"); }
  void enableOverlay() override {
    log_.push_back("enable");
    enabled = true;
  }
  void disableOverlay() override {
    log_.push_back("disable");
    enabled = false;
    snoozed = false;
    shown.reset();
  }
  void restoreIfNeeded() override {
    log_.push_back("restore");
    if (enabled && persisted) shown = persisted;
  }

  bool isSnoozed() const override { return snoozed; }

  bool enabled = false;
  bool hasSnooze = true;
  bool snoozed = false;
  std::optional<nlohmann::json> persisted = config("Cat");
  std::optional<nlohmann::json> shown;

 private:
  std::vector<std::string>& log_;
  platform::LifetimeGuard lifetime_;
};

// A library whose refresh, owner check halves and install wait until the test
// ends them, so a test sees what runs at the same time.
class FakeOwnedMascots final : public mascot::OwnedMascotLibrary {
 public:
  explicit FakeOwnedMascots(std::vector<std::string>& log) : log_(log) {}

  platform::Task<void> refresh(RefreshReason) override { co_await waitFor("refresh"); }
  bool beginOwnerCheck(RefreshReason) override {
    log_.push_back(ownerCheckAllowed ? "owner check begins" : "owner check refused");
    return ownerCheckAllowed;
  }
  void endOwnerCheck() override { log_.push_back("owner check ends"); }
  platform::Task<mascot::OwnedMascotInstallResult> install(std::string resourceId) override {
    log_.push_back("install " + resourceId);
    co_return installResult;
  }

  platform::Task<void> waitFor(std::string name) {
    log_.push_back(name + " starts");
    co_await pending[name].wait();
    log_.push_back(name + " ends");
  }

  bool ownerCheckAllowed = true;
  mascot::OwnedMascotInstallResult installResult;
  std::map<std::string, platform::Completion<void>> pending;

 private:
  std::vector<std::string>& log_;
};

class MascotOverlayControlsTest : public ::testing::Test {
 protected:
  MascotOverlayControlsTest()
      : paths(home.path()),
        defaults(platform::Defaults::appSuite(paths, loop.clock())),
        storage(paths, *defaults, loop.clock()),
        workWithMeStore(home.path() / apps::WorkWithMeStore::kFileName, loop.clock()),
        workWithMe{.store = workWithMeStore,
                   .pause =
                       [this](const std::string& reason) {
                         log.push_back("flow pause " + reason);
                         auto session = *workWithMeStore.activeSession();
                         session.pausedAt = loop.clock().now();
                         workWithMeStore.replace(session);
                       },
                   .resume =
                       [this](const std::string& reason) {
                         log.push_back("flow resume " + reason);
                         workWithMeStore.replace(workWithMeStore.activeSession()->resumed(loop.clock().now()));
                       },
                   .start = [this](const apps::WorkFlow&, Entry) { log.push_back("flow start"); }} {
    std::ofstream(storage.appSupportDir() / mascot::MascotStore::kFileName)
        << nlohmann::json::array({record(kCat, "Cat"), record(kDog, "Dog")}).dump();
    mascots = std::make_unique<mascot::MascotStore>(storage);
    activeMascot = std::make_unique<ActiveMascotSelection>(ActiveMascotSelection::Dependencies{
        .defaults = *defaults,
        .library = *mascots,
        .clock = loop.clock(),
        .accountUserId = [] { return std::nullopt; },
        .setSelectedMascot = [](const auto&) {}});
    relaunch();
  }

  // A fresh pause record and controls over the same defaults, as after a restart.
  void relaunch() {
    controls.reset();
    pause = std::make_unique<MascotPause>(*defaults, loop.clock());
    controls = std::make_unique<MascotOverlayControls>(MascotOverlayControls::Dependencies{
        .pause = *pause,
        .activeMascot = *activeMascot,
        .mascots = *mascots,
        .clock = loop.clock(),
        .prepareForActivation = [this](const Uuid& id) -> std::optional<mascot::SavedMascot> {
          const auto* saved = mascots->mascot(id);
          return saved ? std::optional(*saved) : std::nullopt;
        },
        .startupMascotResolved = [this] { return startupMascotResolved; },
        .syncActiveMascotIdentity =
            [this](const std::optional<nlohmann::json>& visible) {
              log.push_back("sync " + (visible ? (*visible)["name"].get<std::string>() : std::string("none")));
            },
        .republishResolvedInputs = [this] { log.push_back("republish"); },
        .workWithMeApp = [this] { return hasWorkWithMe ? &workWithMe : nullptr; },
        .isAppPaused = [this](const std::string& appId) { return appId == "work-with-me" && workWithMeAppPaused; },
        .resumeSystemApp =
            [this](const std::string& appId, const std::string& source) {
              log.push_back("resume app " + appId + " " + source);
            },
        .ownedMascots = [this]() -> mascot::OwnedMascotLibrary* { return hasOwnedMascots ? &owned : nullptr; },
        .refreshMascotNames = [this](overlay::OverlayManager&) { return owned.waitFor("names"); },
        .applyOwnerMascotUpdatesNow = [this](overlay::OverlayManager&) { return owned.waitFor("updates"); },
        .track = [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
          EXPECT_EQ(event, diagnostics::AnalyticsEvent::mascotPauseChanged);
          events.push_back(properties);
        }});
  }

  void beginWorkSession(bool paused) {
    auto session = apps::WorkSession::begin(Uuid::random(), *apps::WorkFlow::defaultFlow().clamped(),
                                            loop.clock().now());
    if (paused) session.pausedAt = loop.clock().now();
    workWithMeStore.begin(session);
  }

  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  platform::testing::TempFolder home;
  platform::Paths paths;
  platform::ManualLoop loop;
  std::unique_ptr<platform::Defaults> defaults;
  account::LocalStorage storage;
  apps::WorkWithMeStore workWithMeStore;
  std::vector<std::string> log;
  MascotOverlayControls::WorkWithMeApp workWithMe;
  bool hasWorkWithMe = true;
  bool hasOwnedMascots = true;
  bool workWithMeAppPaused = false;
  bool startupMascotResolved = true;
  std::unique_ptr<mascot::MascotStore> mascots;
  std::unique_ptr<ActiveMascotSelection> activeMascot;
  std::unique_ptr<MascotPause> pause;
  FakeOverlay overlay{log};
  FakeOwnedMascots owned{log};
  std::vector<nlohmann::json> events;
  std::unique_ptr<MascotOverlayControls> controls;
};

TEST_F(MascotOverlayControlsTest, ToggleAndShowSwitchTheOverlayAndRecordWhatTheUserSaw) {
  enum class Op { toggle, show };
  struct Case {
    const char* name;
    Op op;
    bool enabled;
    bool snoozed;
    std::vector<std::string> calls;
    std::vector<nlohmann::json> events;
  };
  const std::vector<std::string> showing = {"prepare", "enable", "restore", "sync Cat"};
  const auto event = [](const char* action, bool wasSnoozed) {
    return nlohmann::json{{"action", action}, {"source", "panel"}, {"was_snoozed", wasSnoozed}};
  };
  std::vector<std::string> reshowing = {"disable"};
  reshowing.insert(reshowing.end(), showing.begin(), showing.end());
  const std::vector<Case> cases = {
      {"toggle on", Op::toggle, true, false, {"disable"}, {event("hidden", false)}},
      {"toggle on and snoozed", Op::toggle, true, true, {"disable"}, {event("hidden", true)}},
      {"toggle off", Op::toggle, false, false, showing, {event("shown", false)}},
      {"show off", Op::show, false, false, showing, {event("shown", false)}},
      {"show on and snoozed", Op::show, true, true, reshowing, {event("shown", true)}},
      {"show on", Op::show, true, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    overlay.enabled = c.enabled;
    overlay.snoozed = c.snoozed;
    events.clear();
    if (c.op == Op::toggle) {
      controls->toggleMascotOverlay(overlay, "panel");
    } else {
      controls->showMascotOverlay(overlay, "panel");
    }
    EXPECT_EQ(takeLog(), c.calls);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(pause->pausedSince()) << "showing and hiding leave the pause alone";
  }
}

TEST_F(MascotOverlayControlsTest, TogglingTwiceReportsTheSnoozeAsItWasBeforeEachToggle) {
  overlay.enabled = true;
  overlay.snoozed = true;
  controls->toggleMascotOverlay(overlay, "hotkey");
  controls->toggleMascotOverlay(overlay, "hotkey");
  EXPECT_EQ(events, (std::vector<nlohmann::json>{
                        {{"action", "hidden"}, {"source", "hotkey"}, {"was_snoozed", true}},
                        {{"action", "shown"}, {"source", "hotkey"}, {"was_snoozed", false}},
                    }));
  EXPECT_TRUE(overlay.enabled);
  EXPECT_EQ(overlay.shown, config("Cat"));
}

TEST_F(MascotOverlayControlsTest, AnOverlayWithoutSnoozeCountsAsNotSnoozed) {
  overlay.hasSnooze = false;
  controls->toggleMascotOverlay(overlay, "panel");
  EXPECT_EQ(events.at(0)["was_snoozed"], false);
}

TEST_F(MascotOverlayControlsTest, PausingTheMascotPausesOnlyAFlowThatRuns) {
  enum class Session { none, running, paused };
  struct Case {
    const char* name;
    bool hasApp;
    Session session;
    bool pausedFlow;
    std::vector<std::string> pauseCalls;
    std::vector<std::string> resumeCalls;
    bool sessionPausedAfter;
  };
  const std::vector<Case> cases = {
      {"running flow", true, Session::running, true, {"flow pause mascot_paused", "republish"},
       {"republish", "flow resume mascot_resumed"}, false},
      {"paused flow", true, Session::paused, false, {"republish"}, {"republish"}, true},
      {"no session", true, Session::none, false, {"republish"}, {"republish"}, false},
      {"no app", false, Session::running, false, {"republish"}, {"republish"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hasWorkWithMe = c.hasApp;
    workWithMeStore.setActiveSession(std::nullopt);
    if (c.session != Session::none) beginWorkSession(c.session == Session::paused);
    events.clear();

    controls->pauseMascot("home");
    EXPECT_EQ(takeLog(), c.pauseCalls);
    EXPECT_TRUE(pause->pausedSince());
    EXPECT_EQ(pause->pausedFlow(), c.pausedFlow);

    loop.clock().advance(12.5);
    controls->resumeMascot("home");
    EXPECT_EQ(takeLog(), c.resumeCalls);
    EXPECT_FALSE(pause->pausedSince());
    if (c.session != Session::none) {
      EXPECT_EQ(workWithMeStore.activeSession()->pausedAt.has_value(), c.sessionPausedAfter);
    }
    EXPECT_EQ(events, (std::vector<nlohmann::json>{
                          {{"action", "paused"}, {"source", "home"}},
                          {{"action", "resumed"}, {"source", "home"}, {"paused_seconds", 12}},
                      }));
  }
}

TEST_F(MascotOverlayControlsTest, ASecondPauseAndAResumeWhileNotPausedDoNothing) {
  controls->resumeMascot("home");
  controls->pauseMascot("home");
  const auto since = pause->pausedSince();
  loop.clock().advance(5);
  takeLog();
  events.clear();

  controls->pauseMascot("home");
  EXPECT_EQ(pause->pausedSince(), since);
  controls->resumeMascot("home");
  controls->resumeMascot("home");
  EXPECT_EQ(takeLog(), std::vector<std::string>{"republish"});
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MascotOverlayControlsTest, PausedSecondsCountFromThePersistedStartAndNeverBelowZero) {
  struct Case {
    const char* name;
    double clockMove;
    int pausedSeconds;
  };
  for (const auto& c : std::vector<Case>{{"later", 90.7, 90}, {"clock set back", -30, 0}}) {
    SCOPED_TRACE(c.name);
    controls->pauseMascot("home");
    relaunch();
    loop.clock().setNow(loop.clock().now() + c.clockMove);
    events.clear();
    controls->resumeMascot("home");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["paused_seconds"], c.pausedSeconds);
  }
}

TEST_F(MascotOverlayControlsTest, StartingAFlowFirstResumesWhatIsPaused) {
  struct Case {
    const char* name;
    bool mascotPaused;
    bool appPaused;
    bool hasApp;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"both paused", true, true, true, {"republish", "resume app work-with-me window_work_with_me", "flow start"}},
      {"mascot paused", true, false, true, {"republish", "flow start"}},
      {"app paused", false, true, true, {"resume app work-with-me window_work_with_me", "flow start"}},
      {"nothing paused", false, false, true, {"flow start"}},
      {"no app", false, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hasWorkWithMe = c.hasApp;
    workWithMeAppPaused = c.appPaused;
    if (c.mascotPaused) controls->pauseMascot("home");
    takeLog();
    events.clear();

    controls->startWorkFlow(apps::WorkFlow::defaultFlow(), Entry::window);
    EXPECT_EQ(takeLog(), c.calls);
    EXPECT_FALSE(pause->pausedSince());
    EXPECT_EQ(events.size(), c.mascotPaused ? 1u : 0u);
    if (c.mascotPaused) EXPECT_EQ(events[0]["source"], "work_with_me_start");
  }
}

TEST_F(MascotOverlayControlsTest, UsingAMascotShowsItOrRemembersItUntilStartUpDecided) {
  struct Case {
    const char* name;
    Uuid id;
    bool resolved;
    bool enabled;
    std::vector<std::string> calls;
    std::optional<Uuid> active;
    std::optional<Uuid> picked;
  };
  const std::vector<Case> cases = {
      {"not installed", kGone, true, false, {}, std::nullopt, std::nullopt},
      {"start-up undecided", kDog, false, false, {"persist Dog"}, kDog, kDog},
      {"overlay off", kDog, true, false, {"prepare", "enable", "show Dog mascot_page", "sync Dog"}, kDog, std::nullopt},
      {"overlay on", kDog, true, true, {"show Dog mascot_page", "sync Dog"}, kDog, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    activeMascot->setActiveMascotId(std::nullopt);
    overlay.enabled = c.enabled;
    overlay.shown.reset();
    startupMascotResolved = c.resolved;
    MascotOverlayControlsTest::relaunch();

    controls->useMascot(c.id, overlay, "mascot_page");
    EXPECT_EQ(takeLog(), c.calls);
    EXPECT_EQ(activeMascot->activeMascotId(), c.active);
    EXPECT_EQ(controls->mascotPickedDuringStartup(), c.picked);
    EXPECT_EQ(overlay.enabled, c.enabled || (c.resolved && c.id != kGone));
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(MascotOverlayControlsTest, TheMascotPickedDuringStartUpIsShownOnceUnlessItIsOnScreenAlready) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> onScreen;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"nothing on screen", std::nullopt, {"prepare", "enable", "show Dog picked_during_startup", "sync Dog"}},
      {"another mascot on screen", config("Cat"), {"prepare", "enable", "show Dog picked_during_startup", "sync Dog"}},
      {"the same mascot on screen", config("Dog"), {"sync Dog"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    overlay.enabled = false;
    overlay.shown.reset();
    activeMascot->setActiveMascotId(kCat);
    startupMascotResolved = false;
    controls->useMascot(kDog, overlay, "mascot_page");
    overlay.shown = c.onScreen;
    startupMascotResolved = true;
    takeLog();

    controls->showMascotPickedDuringStartup(overlay);
    EXPECT_EQ(takeLog(), c.calls);
    EXPECT_EQ(activeMascot->activeMascotId(), kDog);
    EXPECT_FALSE(controls->mascotPickedDuringStartup());

    controls->showMascotPickedDuringStartup(overlay);
    EXPECT_TRUE(takeLog().empty()) << "the pick is used once";
  }
}

TEST_F(MascotOverlayControlsTest, TheActiveSavedMascotIsTheInstalledRecordOfTheActiveId) {
  struct Case {
    const char* name;
    std::optional<Uuid> active;
    std::optional<std::string> expected;
  };
  for (const auto& c : std::vector<Case>{{"none active", std::nullopt, std::nullopt},
                                         {"installed", kDog, "Dog"},
                                         {"not installed", kGone, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    activeMascot->setActiveMascotId(c.active);
    const auto* saved = controls->activeSavedMascot();
    EXPECT_EQ(saved ? std::optional(saved->name) : std::nullopt, c.expected);
  }
}

TEST_F(MascotOverlayControlsTest, RefreshingRunsTheLibraryRefreshAndTheOwnerCheckAtOnce) {
  bool ended = false;
  platform::spawn(loop, controls->refreshMascotsForWindow(Reason::windowFocus, overlay), [&](auto) { ended = true; });
  loop.runPending();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"refresh starts", "owner check begins", "names starts",
                                                 "updates starts"}));

  owned.pending["names"].resolve();
  owned.pending["refresh"].resolve();
  loop.runPending();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"names ends", "refresh ends"}));
  EXPECT_FALSE(ended) << "the owner check still runs";

  owned.pending["updates"].resolve();
  loop.runPending();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"updates ends", "owner check ends"}));
  EXPECT_TRUE(ended);
}

TEST_F(MascotOverlayControlsTest, ARefusedOwnerCheckLeavesOnlyTheLibraryRefresh) {
  owned.ownerCheckAllowed = false;
  bool ended = false;
  platform::spawn(loop, controls->refreshMascotsForWindow(Reason::windowFocus, overlay), [&](auto) { ended = true; });
  loop.runPending();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"refresh starts", "owner check refused"}));
  EXPECT_FALSE(ended);

  owned.pending["refresh"].resolve();
  loop.runPending();
  EXPECT_EQ(takeLog(), std::vector<std::string>{"refresh ends"});
  EXPECT_TRUE(ended);
}

TEST_F(MascotOverlayControlsTest, InstallingAnOwnedMascotUsesItOnlyOnceItIsInstalled) {
  struct Case {
    const char* name;
    mascot::OwnedMascotInstallResult result;
    bool used;
  };
  const std::vector<Case> cases = {
      {"installed", {Kind::installed, kDog, ""}, true},
      {"already installed", {Kind::alreadyInstalled, kDog, ""}, true},
      {"failed", {Kind::failed, std::nullopt, "download failed"}, false},
      {"not ready", {Kind::notReady, std::nullopt, ""}, false},
      {"signed out", {Kind::signedOut, std::nullopt, ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    overlay.enabled = true;
    activeMascot->setActiveMascotId(kCat);
    owned.installResult = c.result;
    std::optional<mascot::OwnedMascotInstallResult> returned;
    platform::spawn(loop, controls->installAndUseMascot("res-1", overlay),
                    [&](platform::Outcome<mascot::OwnedMascotInstallResult> outcome) { returned = outcome.take(); });
    loop.runPending();

    std::vector<std::string> expected = {"install res-1"};
    if (c.used) expected.insert(expected.end(), {"show Dog window_mascot", "sync Dog"});
    EXPECT_EQ(takeLog(), expected);
    EXPECT_EQ(returned, c.result);
    EXPECT_EQ(activeMascot->activeMascotId(), c.used ? kDog : kCat);
  }
}

}  // namespace
}  // namespace tovix::store

namespace tovix::store {
namespace {

TEST_F(MascotOverlayControlsTest, WithoutAnOwnedLibraryThereIsNothingToRefreshOrInstall) {
  hasOwnedMascots = false;
  bool refreshed = false;
  platform::spawn(loop, controls->refreshMascotsForWindow(Reason::refreshButton, overlay),
                  [&](auto) { refreshed = true; });
  std::optional<mascot::OwnedMascotInstallResult> installed;
  platform::spawn(loop, controls->installAndUseMascot("res-1", overlay),
                  [&](platform::Outcome<mascot::OwnedMascotInstallResult> outcome) { installed = outcome.take(); });
  loop.runPending();

  EXPECT_TRUE(refreshed);
  EXPECT_EQ(installed, mascot::OwnedMascotInstallResult{.kind = Kind::notReady});
  EXPECT_TRUE(takeLog().empty());
}

}  // namespace
}  // namespace tovix::store

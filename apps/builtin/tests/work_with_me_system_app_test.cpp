#include "apps/builtin/work_with_me_system_app.h"

#include <gtest/gtest.h>

#include <set>

#include "apps/builtin/work_with_me_lines.h"
#include "apps/surface_layout/tovix_surface_declaration_validator.h"
#include "apps/workwithme/work_flow_json.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

constexpr double kMin = 60;
using PanelPhase = WorkWithMePanelState::Phase;

// A context that records what the app asks of the host.
struct FakeHost {
  std::string mascotName = " Pim ";
  bool hasMascot = true;
  std::set<std::string> supported = {"action::relaxedLaptopTyping", "behavior::rest", "behavior::focus",
                                     "behavior::celebrate"};
  bool panelMounted = false;
  std::vector<std::string> poses;  // "action::x", "behavior::y", "clear:key"
  std::vector<double> cheers;
  std::vector<std::string> spoken;
  std::vector<std::string> panelCalls;  // "show", "update", "hide", "clear"
  std::optional<WorkWithMePanelState> panel;
  std::vector<control::AppDisplayRequest> statuses;
  int statusClears = 0;

  AppRuntimeContext context() {
    AppRuntimeContext c;
    c.mascot.current = [this]() -> std::optional<mascot::MascotRuntimeSnapshot> {
      if (!hasMascot) return std::nullopt;
      mascot::MascotRuntimeSnapshot snapshot;
      snapshot.name = mascotName;
      return snapshot;
    };
    c.mascot.supportsInput = [this](const std::string& input) { return supported.count(input) > 0; };
    c.mascot.actionRequest = [this](const MascotActionRequest& r) -> std::optional<std::string> {
      poses.push_back("action::" + r.name);
      return "id";
    };
    c.mascot.behaviorWithPayloadAndRoutingPolicy =
        [this](const MascotBehaviorRequest& r) -> std::optional<std::string> {
      if (r.dedupeKey == "cheer") {
        cheers.push_back(*r.ttlSeconds);
      } else {
        poses.push_back("behavior::" + std::string(rawValue(r.family)));
      }
      return "id";
    };
    c.mascot.clearBehaviorByKey = [this](const std::string& key, const MascotBehaviorScope&) {
      poses.push_back("clear:" + key);
    };
    c.surfaces.performShow = [this](const std::string& id, const TovixAppSurfaceContext::Props& props,
                                    std::optional<double>,
                                    const std::optional<std::string>&) -> std::optional<std::string> {
      if (id == "tovix.speech") {
        spoken.push_back(std::string(*props.at("text").stringValue()));
      } else {
        panelCalls.push_back("show");
        panelMounted = true;
        panel = workWithMePanelState(props);
      }
      return id;
    };
    c.surfaces.performUpdate = [this](const std::string& id,
                                      const TovixAppSurfaceContext::Props& props) -> std::optional<std::string> {
      panelCalls.push_back("update");
      if (!panelMounted) return std::nullopt;
      panel = workWithMePanelState(props);
      return id;
    };
    c.surfaces.performHide = [this](const std::string& id) -> std::optional<std::string> {
      panelCalls.push_back("hide");
      panelMounted = false;
      return id;
    };
    c.surfaces.performClear = [this] { panelCalls.push_back("clear"); };
    c.display.publish = [this](const control::AppDisplayRequest& r) { statuses.push_back(r); };
    c.display.clear = [this] { ++statusClears; };
    return c;
  }
};

class WorkWithMeSystemAppTest : public ::testing::Test {
 protected:
  WorkWithMeSystemAppTest() { app_ = makeApp(); }

  std::shared_ptr<WorkWithMeSystemApp> makeApp() {
    return std::make_shared<WorkWithMeSystemApp>(WorkWithMeSystemApp::Dependencies{
        .store = *store_,
        .main = loop_,
        .clock = loop_.clock(),
        .defaults = defaults_,
        .savedFlows = [this] { return saved_; },
        .track = [this](diagnostics::AnalyticsEvent, const nlohmann::json& p) { events_.push_back(p); }});
  }
  void relaunch() {
    app_->stop();
    store_ = std::make_unique<WorkWithMeStore>(folder_ / "work-with-me.json", loop_.clock());
    app_ = makeApp();
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e["event"]);
    return names;
  }
  const nlohmann::json& lastEvent(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
      if ((*it)["event"] == name) return *it;
    }
    static const nlohmann::json none;
    return none;
  }
  void clearRecords() {
    events_.clear();
    host_.spoken.clear();
    host_.cheers.clear();
    host_.poses.clear();
    host_.panelCalls.clear();
    host_.statuses.clear();
  }

  platform::testing::TempFolder folder_;
  platform::ManualLoop loop_;
  platform::Defaults defaults_{folder_ / "defaults.json", loop_.clock()};
  std::unique_ptr<WorkWithMeStore> store_ =
      std::make_unique<WorkWithMeStore>(folder_ / "work-with-me.json", loop_.clock());
  std::vector<SavedWorkFlow> saved_;
  std::vector<nlohmann::json> events_;
  FakeHost host_;
  std::shared_ptr<WorkWithMeSystemApp> app_;
  const platform::Date t0_ = loop_.clock().now();
};

TEST_F(WorkWithMeSystemAppTest, AClassicSessionRunsOnTheClockToItsEnd) {
  app_->start(host_.context());
  app_->start(WorkFlow::defaultFlow(), WorkWithMeSystemApp::Entry::windowHome);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"started", "step_started"}));
  EXPECT_EQ(lastEvent("started")["preset"], "classic");
  EXPECT_EQ(lastEvent("started")["repeat_count"], 4);
  EXPECT_EQ(lastEvent("started")["missing_poses"], 0);
  EXPECT_EQ(lastEvent("step_started")["pose"], "action");
  EXPECT_EQ(lastEvent("step_started")["entry"], "window_home");
  EXPECT_EQ(host_.poses, std::vector<std::string>{"action::relaxedLaptopTyping"});
  EXPECT_EQ(host_.spoken, std::vector<std::string>{"Let's code."});
  ASSERT_FALSE(host_.statuses.empty());
  EXPECT_EQ(host_.statuses.back().title, "Coding with Pim");
  EXPECT_EQ(host_.statuses.back().subtitle, "Round 1 of 4, next: rest 5 min");
  EXPECT_EQ(host_.statuses.back().countdown->endsAt, t0_ + 25 * kMin);
  EXPECT_EQ(defaults_.dictionary(WorkWithMeSystemApp::kSessionEntryKey)->at("entry"),
            platform::DefaultsValue("window_home"));

  app_->start(WorkFlow::writing(), WorkWithMeSystemApp::Entry::window);
  EXPECT_EQ(store_->activeSession()->flow, WorkFlow::defaultFlow());

  clearRecords();
  loop_.advance(25 * kMin + 1);
  EXPECT_EQ(eventNames(), std::vector<std::string>{"step_started"});
  EXPECT_EQ(lastEvent("step_started")["pose"], "rest");
  EXPECT_EQ(host_.cheers, std::vector<double>{3});
  EXPECT_EQ(host_.spoken, std::vector<std::string>{"Break. Rest with me."});
  EXPECT_EQ(store_->activeSession()->announcedStepIndex, 1);

  clearRecords();
  loop_.advance(90 * kMin);
  EXPECT_EQ(eventNames().back(), "completed");
  EXPECT_EQ(lastEvent("completed")["duration_seconds"], 115 * 60);
  EXPECT_EQ(host_.spoken.back(), "We did it. 4 rounds together.");
  EXPECT_EQ(host_.cheers.back(), 6);
  EXPECT_FALSE(store_->activeSession());
  EXPECT_FALSE(defaults_.object(WorkWithMeSystemApp::kSessionEntryKey));
  ASSERT_TRUE(host_.panel);
  EXPECT_EQ(host_.panel->phase, PanelPhase::finished);
  EXPECT_EQ(host_.panel->summary, "Done. 1 h 55 min with Pim.");
  loop_.advance(8);
  EXPECT_EQ(app_->panelPhase(), std::nullopt);
  EXPECT_EQ(host_.panelCalls.back(), "hide");
}

TEST_F(WorkWithMeSystemAppTest, AStepChangeFoundLateIsNotAnnouncedLive) {
  app_->start(host_.context());
  app_->start(WorkFlow::defaultFlow(), WorkWithMeSystemApp::Entry::window);
  clearRecords();
  loop_.clock().setNow(t0_ + 29 * kMin);  // the computer slept through the end of step 0
  app_->onTimer("tick");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"step_started"});
  EXPECT_EQ(lastEvent("step_started")["step_index"], 1);
  EXPECT_TRUE(host_.cheers.empty());
  EXPECT_TRUE(host_.spoken.empty());
}

TEST_F(WorkWithMeSystemAppTest, PauseSkipAndResume) {
  app_->start(host_.context());
  app_->start(WorkFlow::defaultFlow(), WorkWithMeSystemApp::Entry::window);
  loop_.advance(10 * kMin);
  clearRecords();
  app_->pause("window");
  EXPECT_EQ(lastEvent("paused")["reason"], "window");
  EXPECT_EQ(host_.poses, std::vector<std::string>{"clear:activity"});
  const auto& paused = host_.statuses.back();
  EXPECT_EQ(paused.title, "Paused");
  EXPECT_EQ(paused.subtitle, "Code, 15:00 left");
  EXPECT_EQ(paused.value, "15:00");
  EXPECT_DOUBLE_EQ(*paused.progress, 0.4);
  app_->pause("window");
  EXPECT_EQ(eventNames().size(), 1u);

  loop_.advance(60 * kMin);  // no wake-up while paused
  clearRecords();
  app_->skipStep();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"step_skipped"});
  EXPECT_EQ(lastEvent("step_skipped")["step_index"], 0);
  EXPECT_TRUE(host_.cheers.empty());
  EXPECT_TRUE(host_.spoken.empty());

  app_->setResumeReason("window");
  app_->resume("mascot_resumed");
  EXPECT_EQ(lastEvent("unpaused")["reason"], "window");
  EXPECT_EQ(lastEvent("step_started")["step_index"], 1);
  EXPECT_EQ(host_.spoken, std::vector<std::string>{"Back to resting."});
  EXPECT_TRUE(host_.cheers.empty());
  EXPECT_LE(lastEvent("unpaused")["duration_seconds"].get<std::int64_t>(), 115 * 60);
}

TEST_F(WorkWithMeSystemAppTest, SkippingTheLastStepCompletes) {
  app_->start(host_.context());
  app_->start(WorkFlow::writing(), WorkWithMeSystemApp::Entry::window);
  app_->skipStep();
  EXPECT_EQ(host_.spoken.back(), "Back to editing.");
  clearRecords();
  app_->skipStep();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"step_skipped", "completed"}));
  EXPECT_EQ(host_.spoken, std::vector<std::string>{"We did it. 20 min together."});
  EXPECT_EQ(app_->panelPhase(), PanelPhase::finished);
}

TEST_F(WorkWithMeSystemAppTest, ARelaunchPicksTheSessionUpWhereTheClockSaysItIs) {
  app_->start(host_.context());
  app_->start(WorkFlow::defaultFlow(), WorkWithMeSystemApp::Entry::window);
  loop_.advance(26 * kMin);
  relaunch();
  EXPECT_FALSE(store_->activeSession());
  loop_.clock().setNow(t0_ + 57 * kMin);
  clearRecords();
  app_->start(host_.context());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"resumed", "step_started"}));
  EXPECT_EQ(lastEvent("resumed")["resume_gap_seconds"], 31 * 60);
  EXPECT_EQ(lastEvent("step_started")["step_index"], 3);
  EXPECT_EQ(lastEvent("step_started")["entry"], "window");
  EXPECT_TRUE(host_.cheers.empty());
  EXPECT_TRUE(host_.spoken.empty());

  relaunch();
  loop_.clock().setNow(t0_ + 300 * kMin);
  clearRecords();
  app_->start(host_.context());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"finished_while_away"});
  EXPECT_TRUE(host_.spoken.empty());
  EXPECT_FALSE(store_->activeSession());
  EXPECT_FALSE(app_->panelPhase());
}

TEST_F(WorkWithMeSystemAppTest, PanelActions) {
  app_->start(host_.context());
  app_->openPanel(WorkWithMeSystemApp::Entry::quickMenu);
  EXPECT_EQ(host_.panel->phase, PanelPhase::setup);
  EXPECT_EQ(host_.panel->mascotName, "Pim");
  EXPECT_EQ(host_.panel->activities.size(), 8u);
  EXPECT_TRUE(host_.panel->activities[2].ready);
  EXPECT_FALSE(host_.panel->activities[0].ready);

  app_->onSurfaceAction("panel", "start", std::nullopt);
  EXPECT_FALSE(store_->activeSession());
  EXPECT_EQ(host_.panelCalls.back(), "update");

  const WorkFlow custom{WorkPlan::custom, WorkActivity::write, std::nullopt,
                        {WorkStep::work(WorkActivity::read, 10), WorkStep::rest(5)}, 2};
  saved_.push_back({platform::Uuid::random(), "Mine", *custom.clamped(), 0});
  app_->onSurfaceAction("panel", "start", agents::AnyCodable::fromEncodable(custom));
  ASSERT_TRUE(store_->activeSession());
  EXPECT_EQ(lastEvent("started")["preset"], "saved");
  EXPECT_EQ(lastEvent("started")["missing_poses"], 1);
  EXPECT_EQ(lastEvent("started")["entry"], "quick_menu");
  EXPECT_EQ(host_.panel->phase, PanelPhase::running);
  EXPECT_EQ(host_.panel->running->title, "Pim is reading with you");
  EXPECT_EQ(lastEvent("step_started")["pose"], "fallback_focus");

  app_->onSurfaceAction("panel", "again", std::nullopt);
  EXPECT_EQ(store_->activeSession()->flow, *custom.clamped());
  app_->pause("window");
  EXPECT_EQ(host_.panel->running->title, "Pim is waiting");
  app_->onSurfaceAction("panel", "stop", agents::AnyCodable("ignored"));
  EXPECT_EQ(lastEvent("stopped")["reason"], "panel");
  EXPECT_EQ(host_.spoken.back(), "Stopped. Good work.");
  EXPECT_EQ(host_.panel->phase, PanelPhase::setup);

  app_->onSurfaceAction("panel", "close", std::nullopt);
  EXPECT_EQ(app_->panelPhase(), std::nullopt);
  app_->onSurfaceAction("other", "again", std::nullopt);
  EXPECT_FALSE(store_->activeSession());
  store_ = std::make_unique<WorkWithMeStore>(folder_ / "none" / "work-with-me.json", loop_.clock());
  app_ = makeApp();
  app_->start(host_.context());
  app_->onSurfaceAction("panel", "again", std::nullopt);
  EXPECT_EQ(store_->activeSession()->flow, WorkFlow::defaultFlow());
}

TEST_F(WorkWithMeSystemAppTest, ClosingTheUnmountedPanelBringsTheStatusBack) {
  host_.hasMascot = false;
  app_->start(host_.context());
  app_->openPanel(WorkWithMeSystemApp::Entry::quickMenu);
  app_->start(WorkFlow::defaultFlow(), WorkWithMeSystemApp::Entry::window);
  EXPECT_EQ(app_->panelPhase(), PanelPhase::running);
  host_.statuses.clear();
  host_.panelMounted = false;
  app_->pause("window");
  EXPECT_EQ(app_->panelPhase(), std::nullopt);
  ASSERT_FALSE(host_.statuses.empty());
  EXPECT_EQ(host_.statuses.back().title, "Paused");
  EXPECT_EQ(app_->panelState().running->title, "Your mascot is waiting");
}

TEST(WorkWithMeManifestTest, ThePanelDeclarationValidatesAgainstItsView) {
  platform::ManualLoop loop;
  platform::testing::TempFolder folder;
  platform::Defaults defaults(folder / "d.json", loop.clock());
  WorkWithMeStore store(folder / "w.json", loop.clock());
  const WorkWithMeSystemApp app({store, loop, loop.clock(), defaults, {}, {}});
  ASSERT_EQ(app.nativeSurfaces().size(), 1u);
  const auto& [id, panel] = *app.nativeSurfaces().begin();
  EXPECT_EQ(id, "panel");
  EXPECT_EQ(panel.actions, (std::vector<std::string>{"start", "stop", "close", "again"}));
  for (const auto& diagnostic :
       TovixSurfaceDeclarationValidator::validate(id, panel, {kWorkWithMePanelViewId}, "work-with-me")) {
    EXPECT_NE(diagnostic.severity, TovixAppDiagnosticSeverity::error) << diagnostic.message;
  }
  EXPECT_EQ(app.manifest().reactions.size(), 10u);
  EXPECT_DOUBLE_EQ(*app.manifest().timers.at("tick").everyMinutes * 60, 10);
}

TEST(WorkWithMeLinesTest, Texts) {
  namespace lines = work_with_me_lines;
  EXPECT_EQ(lines::clockText(65.9), "1:05");
  EXPECT_EQ(lines::clockText(3725), "1:02:05");
  EXPECT_EQ(lines::clockText(180 * 60), "3:00:00");
  const WorkStep exercise = WorkStep::work(WorkActivity::exercise, 5);
  EXPECT_EQ(lines::statusTitle(exercise, std::string(32, 'n')), "Exercising with " + std::string(32, 'n'));
  EXPECT_EQ(lines::statusTitle(exercise, std::string(33, 'n')), "Exercising");
  EXPECT_EQ(lines::statusTitle(WorkStep::work(WorkActivity::write, 5), "your mascot"), "Writing with your mascot");
  EXPECT_EQ(lines::startLine(WorkActivity::tidy), "Let's tidy up.");
  EXPECT_EQ(lines::startLine(WorkActivity::other), "Let's get to it.");
  EXPECT_EQ(lines::transitionLine(WorkStep::work(WorkActivity::tidy, 5)), "Back to tidying up.");
  EXPECT_EQ(lines::transitionLine(WorkStep::work(WorkActivity::other, 5)), "Back to it.");
  EXPECT_EQ(lines::resumeLine(WorkStep::work(WorkActivity::other, 5)), "Back to working.");
  EXPECT_EQ(lines::capitalized("\u00e9t\u00e9"), "\u00c9t\u00e9");
}

}  // namespace
}  // namespace tovix::apps

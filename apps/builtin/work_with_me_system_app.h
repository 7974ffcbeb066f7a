#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/builtin/work_with_me_analytics.h"
#include "apps/model/tovix_system_app.h"
#include "apps/workwithme/saved_work_flows.h"
#include "apps/workwithme/work_with_me_panel_state.h"
#include "apps/workwithme/work_with_me_store.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// The built-in app "work-with-me": runs a timed work session from a flow,
// holds the mascot's pose for each step, cheers and speaks at each switch,
// and keeps its panel or a status HUD item up to date. The session lives in
// the shared WorkWithMeStore, so it survives a restart: the next start picks
// it up where the clock says it is. No per-second tick: one wake-up just
// after each step end, plus the manifest's 10 s timer as a safety net.
//
// Main thread only.
class WorkWithMeSystemApp final : public TovixSystemApp {
 public:
  enum class Entry : std::uint8_t { quickMenu, window, windowHome };
  using StartOrigin = work_with_me_analytics::StartOrigin;
  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

  // Where the running session's entry point is remembered.
  static constexpr const char* kSessionEntryKey = "workWithMe.sessionEntry";
  // A step change or an end found later than this is not announced live.
  static constexpr double kLiveWindowSeconds = 60;
  static constexpr double kFinishedPanelSeconds = 8;

  struct Dependencies {
    WorkWithMeStore& store;
    platform::Executor& main;
    const platform::Clock& clock;
    platform::Defaults& defaults;
    // The signed-in account's saved flows, read at each call.
    std::function<std::vector<SavedWorkFlow>()> savedFlows;
    Track track;
  };

  explicit WorkWithMeSystemApp(Dependencies dependencies);
  ~WorkWithMeSystemApp() override;

  std::string id() const override;
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppMenuActivation menuActivation() const override { return AppMenuActivation::open; }
  AppCategory appCategory() const override { return AppCategory::companions; }
  std::string stopActionLabel() const override { return "Stop session"; }
  bool hasActiveSession() const override { return store_.activeSession().has_value(); }
  void stopActiveSession(const std::string& reason) override;
  void onMascotChanged(const mascot::MascotRuntimeSnapshot& mascot) override;
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void activate() override;
  const SurfaceDeclarations& nativeSurfaces() const override;
  void onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                       const std::optional<agents::AnyCodable>& payload) override;
  void onTimer(const std::string& name) override;

  // Starts a session of the flow unless one runs (the central store, the
  // dashboard, the panel).
  void start(const WorkFlow& flow, Entry entry);
  void pause(const std::string& reason);
  void resume(const std::string& reason);
  void skipStep();
  void openPanel(Entry entry);
  // Consumed by the next start(flow:entry:).
  void setNextStartOrigin(std::optional<StartOrigin> origin) { nextStartOrigin_ = std::move(origin); }
  // When set, replaces the reason reported for the next resume.
  void setResumeReason(std::optional<std::string> reason) { resumeReason_ = std::move(reason); }

  WorkWithMePanelState panelState() const;
  std::optional<WorkWithMePanelState::Phase> panelPhase() const { return panelPhase_; }

 private:
  enum class Pose : std::uint8_t { action, fallbackFocus, fallbackWorking, rest, none };

  // Session control.
  void reconcile();
  void performStep(std::int64_t index, bool live);
  std::optional<Pose> present(std::int64_t index);
  Pose holdPose(const WorkStep& step);
  void cheer(double ttlSeconds);
  void finish(bool live);
  void endSession();
  void resumePersisted();
  void scheduleStepTask(platform::Date endsAt);
  void cancelStepTask();
  std::int64_t missingPoses(const WorkSession& session) const;
  bool supports(const std::string& input) const;
  void clearHeldKey(const char* key);
  void rememberEntry(const WorkSession& session, Entry entry);
  void trackSession(std::string_view event, const WorkSession& session,
                    const diagnostics::AnalyticsProperties& extra = diagnostics::AnalyticsProperties::object());

  // Panel, status HUD and speech.
  void refreshView();
  void updatePanel();
  void hidePanel();
  void showPanel();
  void scheduleFinishedPanelHide();
  void publishStatus();
  void publishPausedStatus(const WorkSession& session);
  void clearStatus();
  void speak(const std::string& text);
  std::string mascotName() const;

  WorkWithMeStore& store_;
  platform::Executor& main_;
  const platform::Clock& clock_;
  platform::Defaults& defaults_;
  std::function<std::vector<SavedWorkFlow>()> savedFlows_;
  Track track_;

  bool isStarted_ = false;
  std::optional<AppRuntimeContext> context_;
  platform::TimerHandle stepTask_;
  std::optional<platform::Date> stepTaskEndsAt_;
  platform::TimerHandle finishedPanelTask_;
  std::optional<WorkWithMePanelState::Phase> panelPhase_;
  Entry panelEntry_ = Entry::quickMenu;
  std::optional<Entry> sessionEntry_;
  std::optional<std::string> finishedSummary_;
  std::optional<StartOrigin> nextStartOrigin_;
  std::optional<std::string> resumeReason_;
  platform::SequenceChecker sequence_{"WorkWithMeSystemApp"};
  platform::LifetimeGuard lifetime_;
};

std::string_view rawValue(WorkWithMeSystemApp::Entry entry);
std::optional<WorkWithMeSystemApp::Entry> workWithMeEntryFromRawValue(std::string_view text);

}  // namespace tovix::apps

#include "apps/builtin/work_with_me_system_app.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "apps/builtin/work_with_me_lines.h"
#include "apps/builtin/work_with_me_manifest.h"
#include "apps/workwithme/work_flow_json.h"
#include "platform/enum_names.h"

namespace tovix::apps {
namespace {

namespace lines = work_with_me_lines;
using Phase = WorkWithMePanelState::Phase;

constexpr auto kEntryNames = platform::enumNames<WorkWithMeSystemApp::Entry>({
    {WorkWithMeSystemApp::Entry::quickMenu, "quick_menu"},
    {WorkWithMeSystemApp::Entry::window, "window"},
    {WorkWithMeSystemApp::Entry::windowHome, "window_home"},
});

constexpr const char* kActivityKey = "activity";
constexpr const char* kCheerKey = "cheer";
constexpr double kPosePriority = 70;
constexpr double kCheerPriority = 86;
// The step task wakes this long after the step's end.
constexpr double kStepTaskSlack = 0.05;

std::string_view poseName(int pose) {
  static constexpr std::string_view kNames[] = {"action", "fallback_focus", "fallback_working", "rest", "none"};
  return kNames[pose];
}

std::string behaviorInput(mascot::MascotBehaviorFamily family) { return "behavior::" + std::string(rawValue(family)); }

}  // namespace

std::string_view rawValue(WorkWithMeSystemApp::Entry entry) { return kEntryNames.name(entry); }
std::optional<WorkWithMeSystemApp::Entry> workWithMeEntryFromRawValue(std::string_view text) {
  return kEntryNames.parse(text);
}

WorkWithMeSystemApp::WorkWithMeSystemApp(Dependencies dependencies)
    : store_(dependencies.store),
      main_(dependencies.main),
      clock_(dependencies.clock),
      defaults_(dependencies.defaults),
      savedFlows_(std::move(dependencies.savedFlows)),
      track_(std::move(dependencies.track)) {}

WorkWithMeSystemApp::~WorkWithMeSystemApp() {
  stepTask_.cancel();
  finishedPanelTask_.cancel();
}

std::string WorkWithMeSystemApp::id() const { return work_with_me_manifest::kAppId; }

control::AgentDisplayInfo WorkWithMeSystemApp::displayInfo() const {
  return {"Work with me", "timer", platform::DisplayColor{0xF9, 0x5D, 0x02, 1}};
}

const TovixAppManifest& WorkWithMeSystemApp::manifest() const { return work_with_me_manifest::manifest(); }
const TovixSystemApp::SurfaceDeclarations& WorkWithMeSystemApp::nativeSurfaces() const {
  return work_with_me_manifest::surfaces();
}

// MARK: - Lifecycle

void WorkWithMeSystemApp::start(const AppRuntimeContext& context) {
  sequence_.check();
  context_ = context;
  isStarted_ = true;
  resumePersisted();
}

void WorkWithMeSystemApp::stop() {
  sequence_.check();
  cancelStepTask();
  finishedPanelTask_.cancel();
  if (context_) {
    clearHeldKey(kActivityKey);
    clearHeldKey(kCheerKey);
    clearStatus();
    if (context_->surfaces.performClear) context_->surfaces.performClear();
  }
  store_.detach();
  panelPhase_.reset();
  finishedSummary_.reset();
  sessionEntry_.reset();
  context_.reset();
  isStarted_ = false;
}

void WorkWithMeSystemApp::resumePersisted() {
  const auto session = store_.loadPersisted();
  if (!session) return;
  const platform::Date now = clock_.now();
  const auto gap = static_cast<std::int64_t>(
      std::max(0.0, store_.persistedWrittenAt() ? now - *store_.persistedWrittenAt() : 0.0));
  sessionEntry_.reset();
  if (const auto remembered = defaults_.dictionary(kSessionEntryKey)) {
    const auto id = remembered->find("session");
    const auto entry = remembered->find("entry");
    if (id != remembered->end() && entry != remembered->end() && id->second.get<std::string>() &&
        *id->second.get<std::string>() == session->id.text() && entry->second.get<std::string>()) {
      sessionEntry_ = workWithMeEntryFromRawValue(*entry->second.get<std::string>());
    }
  }
  store_.setActiveSession(*session);
  if (session->pausedAt) {
    trackSession("resumed", *session, {{"resume_gap_seconds", gap}});
    refreshView();
    return;
  }
  const WorkSessionPosition position = session->position(now);
  const auto* step = position.step();
  if (!step) {
    finish(false);
    return;
  }
  trackSession("resumed", *session, {{"resume_gap_seconds", gap}});
  if (step->index == session->announcedStepIndex) {
    present(step->index);
  } else {
    performStep(step->index, false);
  }
  scheduleStepTask(step->endsAt);
}

void WorkWithMeSystemApp::activate() {
  sequence_.check();
  if (store_.activeSession()) {
    stopActiveSession("quick_menu");
  } else {
    openPanel(Entry::quickMenu);
  }
}

// MARK: - Starting and keeping time

void WorkWithMeSystemApp::start(const WorkFlow& flow, Entry entry) {
  sequence_.check();
  const auto takenOrigin = std::exchange(nextStartOrigin_, std::nullopt);
  if (!isStarted_ || !context_ || store_.activeSession()) return;
  const auto clamped = flow.clamped();
  if (!clamped) return;
  finishedPanelTask_.cancel();
  finishedSummary_.reset();
  const WorkSession session = WorkSession::begin(platform::Uuid::random(), *clamped, clock_.now());
  sessionEntry_ = entry;
  rememberEntry(session, entry);
  store_.begin(session);
  if (panelPhase_) panelPhase_ = Phase::running;
  const StartOrigin origin = takenOrigin.value_or(
      work_with_me_analytics::origin(flow, savedFlows_ ? savedFlows_() : std::vector<SavedWorkFlow>{}));
  trackSession("started", session, work_with_me_analytics::startedProperties(*clamped, origin, missingPoses(session)));
  performStep(0, true);
  if (!session.steps.empty() && session.steps.front().activity)
    speak(lines::startLine(*session.steps.front().activity));
  reconcile();
}

void WorkWithMeSystemApp::reconcile() {
  if (!isStarted_ || !store_.activeSession() || store_.activeSession()->pausedAt) return;
  const platform::Date now = clock_.now();
  const WorkSession session = *store_.activeSession();
  const WorkSessionPosition position = session.position(now);
  if (const auto* step = position.step()) {
    if (step->index != session.announcedStepIndex) performStep(step->index, now - step->startsAt < kLiveWindowSeconds);
    scheduleStepTask(step->endsAt);
    return;
  }
  const auto& finished = std::get<WorkSessionPosition::Finished>(position.value);
  finish(now - finished.endedAt < kLiveWindowSeconds);
}

void WorkWithMeSystemApp::scheduleStepTask(platform::Date endsAt) {
  if (stepTaskEndsAt_ == endsAt) return;
  stepTask_.cancel();
  stepTaskEndsAt_ = endsAt;
  const double delay = std::max(0.0, endsAt - clock_.now()) + kStepTaskSlack;
  stepTask_ = main_.postAfter(delay, [this, entry = lifetime_.entry()] {
    if (!entry.enter()) return;
    stepTask_ = {};
    stepTaskEndsAt_.reset();
    reconcile();
  });
}

void WorkWithMeSystemApp::cancelStepTask() {
  stepTask_.cancel();
  stepTask_ = {};
  stepTaskEndsAt_.reset();
}

void WorkWithMeSystemApp::onTimer(const std::string& name) {
  sequence_.check();
  if (name == work_with_me_manifest::kTickTimer) reconcile();
}

// MARK: - Steps and poses

void WorkWithMeSystemApp::performStep(std::int64_t index, bool live) {
  if (!store_.activeSession() || !store_.activeSession()->stepAt(index)) return;
  const WorkStep step = *store_.activeSession()->stepAt(index);
  if (live && index != 0) {
    cheer(3);
    speak(lines::transitionLine(step));
  }
  store_.markAnnounced(index);
  const auto pose = present(index);
  auto properties = work_with_me_analytics::stepProperties(index, step);
  properties["pose"] = poseName(static_cast<int>(pose.value_or(Pose::none)));
  trackSession("step_started", *store_.activeSession(), properties);
}

std::optional<WorkWithMeSystemApp::Pose> WorkWithMeSystemApp::present(std::int64_t index) {
  if (!store_.activeSession() || !store_.activeSession()->stepAt(index)) return std::nullopt;
  const Pose pose = holdPose(*store_.activeSession()->stepAt(index));
  refreshView();
  return pose;
}

WorkWithMeSystemApp::Pose WorkWithMeSystemApp::holdPose(const WorkStep& step) {
  if (!context_) return Pose::none;
  using Family = mascot::MascotBehaviorFamily;
  struct Candidate {
    std::optional<std::string> action;
    Family family = Family::rest;
    Pose pose = Pose::none;
  };
  std::vector<Candidate> candidates;
  if (step.kind == WorkStep::Kind::rest) {
    candidates.push_back({std::nullopt, Family::rest, Pose::rest});
  } else {
    std::optional<std::string> action = step.ownAction();
    if (!action && step.activity) {
      if (const auto name = apps::action(*step.activity)) action = std::string(*name);
    }
    if (action) candidates.push_back({action, Family::rest, Pose::action});
    candidates.push_back({std::nullopt, Family::focus, Pose::fallbackFocus});
    candidates.push_back({std::nullopt, Family::working, Pose::fallbackWorking});
  }
  const mascot::MascotRoutingPolicy routing{mascot::MascotRoutingDelivery::settled,
                                            mascot::MascotGraphEntryMode::followPath};
  for (const Candidate& candidate : candidates) {
    if (candidate.action) {
      if (!supports("action::" + *candidate.action)) continue;
      context_->mascot.actionRequest({*candidate.action, kPosePriority, routing, mascot::MascotInputLifetime::held,
                                     mascot::MascotInputMode::background, std::nullopt, kActivityKey});
      return candidate.pose;
    }
    if (!supports(behaviorInput(candidate.family))) continue;
    MascotBehaviorRequest request;
    request.family = candidate.family;
    request.priority = kPosePriority;
    request.mode = mascot::MascotInputMode::background;
    request.routingPolicy = routing;
    request.lifetime = mascot::MascotInputLifetime::held;
    request.dedupeKey = kActivityKey;
    context_->mascot.behaviorWithPayloadAndRoutingPolicy(request);
    return candidate.pose;
  }
  clearHeldKey(kActivityKey);
  return Pose::none;
}

void WorkWithMeSystemApp::cheer(double ttlSeconds) {
  if (!context_ || !supports(behaviorInput(mascot::MascotBehaviorFamily::celebrate))) return;
  MascotBehaviorRequest request;
  request.family = mascot::MascotBehaviorFamily::celebrate;
  request.priority = kCheerPriority;
  request.mode = mascot::MascotInputMode::interrupt;
  request.routingPolicy = {mascot::MascotRoutingDelivery::reflex, mascot::MascotGraphEntryMode::startTargetLoop};
  request.lifetime = mascot::MascotInputLifetime::pulse;
  request.ttlSeconds = ttlSeconds;
  request.dedupeKey = kCheerKey;
  context_->mascot.behaviorWithPayloadAndRoutingPolicy(request);
}

bool WorkWithMeSystemApp::supports(const std::string& input) const {
  return context_ && context_->mascot.supportsInput && context_->mascot.supportsInput(input);
}

void WorkWithMeSystemApp::clearHeldKey(const char* key) {
  if (context_ && context_->mascot.clearBehaviorByKey)
    context_->mascot.clearBehaviorByKey(key, MascotBehaviorScope::app());
}

std::int64_t WorkWithMeSystemApp::missingPoses(const WorkSession& session) const {
  std::set<WorkActivity> seen;
  std::int64_t missing = 0;
  for (const WorkStep& step : session.steps) {
    if (step.kind != WorkStep::Kind::work || !step.activity || !seen.insert(*step.activity).second) continue;
    if (!supports(reactionInput(*step.activity))) ++missing;
  }
  return missing;
}

// MARK: - Pause, resume, skip

void WorkWithMeSystemApp::pause(const std::string& reason) {
  sequence_.check();
  if (!isStarted_ || !store_.activeSession() || store_.activeSession()->pausedAt) return;
  const platform::Date now = clock_.now();
  if (!store_.activeSession()->position(now).step()) return;
  cancelStepTask();
  clearHeldKey(kActivityKey);
  WorkSession paused = *store_.activeSession();
  paused.pausedAt = now;
  store_.replace(paused);
  refreshView();
  trackSession("paused", paused, {{"reason", reason}});
}

void WorkWithMeSystemApp::resume(const std::string& reason) {
  sequence_.check();
  if (!isStarted_ || !store_.activeSession() || !store_.activeSession()->pausedAt) return;
  const platform::Date now = clock_.now();
  const WorkSession resumed = store_.activeSession()->resumed(now);
  store_.replace(resumed);
  trackSession("unpaused", resumed, {{"reason", resumeReason_.value_or(reason)}});
  const WorkSessionPosition position = resumed.position(now);
  const auto* step = position.step();
  if (!step) {
    finish(true);
    return;
  }
  if (step->index == resumed.announcedStepIndex) {
    present(step->index);
  } else {
    performStep(step->index, false);
  }
  speak(lines::resumeLine(*resumed.stepAt(step->index)));
  scheduleStepTask(step->endsAt);
}

void WorkWithMeSystemApp::skipStep() {
  sequence_.check();
  if (!isStarted_ || !store_.activeSession()) return;
  const platform::Date now = clock_.now();
  const WorkSession before = *store_.activeSession();
  const WorkSessionPosition current = before.position(now);
  const auto* skipped = current.step();
  if (!skipped) return;
  const WorkSession after = before.skippingCurrentStep(now);
  store_.replace(after);
  trackSession("step_skipped", after,
               work_with_me_analytics::stepProperties(skipped->index, *before.stepAt(skipped->index)));
  const WorkSessionPosition next = after.position(now);
  const auto* step = next.step();
  if (!step) {
    finish(true);
  } else if (after.pausedAt) {
    refreshView();
  } else {
    performStep(step->index, true);
    scheduleStepTask(step->endsAt);
  }
}

// MARK: - Ending

void WorkWithMeSystemApp::finish(bool live) {
  if (!store_.activeSession()) return;
  const WorkSession session = *store_.activeSession();
  trackSession(live ? "completed" : "finished_while_away", session);
  endSession();
  if (live) {
    cheer(6);
    speak(lines::endLine(session));
    finishedSummary_ = lines::finishedSummary(session, mascotName());
    panelPhase_ = Phase::finished;
    showPanel();
    scheduleFinishedPanelHide();
  } else if (panelPhase_) {
    hidePanel();
  }
}

void WorkWithMeSystemApp::stopActiveSession(const std::string& reason) {
  sequence_.check();
  if (!store_.activeSession()) return;
  const WorkSession session = *store_.activeSession();
  speak(std::string(lines::kStopLine));
  trackSession("stopped", session, {{"reason", reason}});
  endSession();
  if (panelPhase_) {
    panelPhase_ = Phase::setup;
    updatePanel();
  }
}

// Lets go of the session in memory, on disk and in the defaults; the mascot
// leaves its pose and the status item goes.
void WorkWithMeSystemApp::endSession() {
  cancelStepTask();
  clearHeldKey(kActivityKey);
  clearStatus();
  store_.setActiveSession(std::nullopt);
  store_.write();
  defaults_.remove(kSessionEntryKey);
}

void WorkWithMeSystemApp::rememberEntry(const WorkSession& session, Entry entry) {
  defaults_.set(kSessionEntryKey, platform::DefaultsValue::Dictionary{{"session", session.id.text()},
                                                                      {"entry", std::string(rawValue(entry))}});
}

// MARK: - Mascot and panel actions

void WorkWithMeSystemApp::onMascotChanged(const mascot::MascotRuntimeSnapshot& /*mascot*/) {
  sequence_.check();
  if (!isStarted_) return;
  if (const auto& session = store_.activeSession()) {
    const WorkSessionPosition position = session->position(clock_.now());
    if (!session->pausedAt && position.step()) {
      present(position.step()->index);
      return;
    }
    if (session->pausedAt && !panelPhase_) {
      publishStatus();
      return;
    }
  }
  updatePanel();
}

void WorkWithMeSystemApp::onSurfaceAction(const std::string& surfaceId, const std::string& actionId,
                                          const std::optional<agents::AnyCodable>& payload) {
  sequence_.check();
  if (surfaceId != work_with_me_manifest::kPanelSurface) return;
  if (actionId == "start") {
    const auto flow = payload ? payload->decoded<WorkFlow>() : std::nullopt;
    if (!store_.activeSession() && flow) {
      start(*flow, panelEntry_);
    } else {
      updatePanel();
    }
  } else if (actionId == "again") {
    if (!store_.activeSession()) start(store_.lastFlow().value_or(WorkFlow::defaultFlow()), panelEntry_);
  } else if (actionId == "stop") {
    stopActiveSession("panel");
  } else if (actionId == "close") {
    finishedPanelTask_.cancel();
    hidePanel();
  }
}

// MARK: - Analytics

void WorkWithMeSystemApp::trackSession(std::string_view event, const WorkSession& session,
                                       const diagnostics::AnalyticsProperties& extra) {
  if (!track_) return;
  const std::int64_t planned = totalMinutes(session.steps) * 60;
  const double elapsed = std::clamp(clock_.now() - session.startedAt, 0.0, static_cast<double>(planned));
  diagnostics::AnalyticsProperties properties = {
      {"app_id", work_with_me_manifest::kAppId},
      {"event", event},
      {"plan", rawValue(session.flow.plan)},
      {"activity", rawValue(session.flow.primaryActivity())},
      {"steps", session.steps.size()},
      {"planned_duration_seconds", planned},
      {"duration_seconds", static_cast<std::int64_t>(elapsed)},
  };
  if (sessionEntry_) properties["entry"] = rawValue(*sessionEntry_);
  for (const auto& [key, value] : extra.items()) properties[key] = value;
  track_(diagnostics::AnalyticsEvent::workSessionEvent, properties);
}

}  // namespace tovix::apps

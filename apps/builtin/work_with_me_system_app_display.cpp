// The panel, the status HUD item and the spoken lines of the work-with-me app.
#include "apps/builtin/work_with_me_lines.h"
#include "apps/builtin/work_with_me_manifest.h"
#include "apps/builtin/work_with_me_system_app.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"
#include "platform/text.h"

namespace tovix::apps {
namespace {

namespace lines = work_with_me_lines;
using Phase = WorkWithMePanelState::Phase;

constexpr double kStatusPriority = 70;
constexpr double kStatusLifetime = 8;
constexpr double kStatusAfterStepEnd = 30;
constexpr double kSpeechSeconds = 4;

}  // namespace

std::string WorkWithMeSystemApp::mascotName() const {
  if (context_ && context_->mascot.current) {
    if (const auto mascot = context_->mascot.current()) {
      const std::string_view trimmed = platform::trimWhitespaceAndNewlines(mascot->name);
      if (!trimmed.empty()) return std::string(trimmed);
    }
  }
  return "your mascot";
}

WorkWithMePanelState WorkWithMeSystemApp::panelState() const {
  sequence_.check();
  WorkWithMePanelState state;
  state.phase = panelPhase_.value_or(Phase::setup);
  state.mascotName = mascotName();
  state.lastFlow = store_.lastFlow();
  for (const WorkActivity activity : kAllWorkActivities) {
    state.activities.push_back({activity, std::string(displayName(activity)), supports(reactionInput(activity))});
  }
  if (const auto& session = store_.activeSession()) {
    const WorkSessionPosition position = session->position(session->pausedAt.value_or(clock_.now()));
    if (const auto* step = position.step()) {
      const std::string name = lines::capitalized(state.mascotName);
      WorkWithMePanelState::Running running;
      running.title = session->pausedAt ? name + " is waiting"
                                        : name + " is " + lines::verb(*session->stepAt(step->index)) + " with you";
      running.roundText = session->progressText(step->index);
      running.nextText = session->nextText(step->index);
      running.startsAt = step->startsAt;
      running.endsAt = step->endsAt;
      running.tone =
          session->isRestTone(step->index) ? WorkWithMePanelState::Tone::rest : WorkWithMePanelState::Tone::work;
      running.pausedAt = session->pausedAt;
      state.running = std::move(running);
    }
  }
  state.summary = finishedSummary_;
  return state;
}

void WorkWithMeSystemApp::openPanel(Entry entry) {
  sequence_.check();
  if (!isStarted_ || !context_) return;
  panelEntry_ = entry;
  finishedPanelTask_.cancel();
  panelPhase_ = store_.activeSession() ? Phase::running : Phase::setup;
  clearStatus();
  showPanel();
}

void WorkWithMeSystemApp::showPanel() {
  if (!context_ || !context_->surfaces.performShow) return;
  context_->surfaces.performShow(work_with_me_manifest::kPanelSurface, workWithMePanelProps(panelState()), std::nullopt,
                                 std::nullopt);
}

void WorkWithMeSystemApp::updatePanel() {
  if (!context_ || !panelPhase_ || !context_->surfaces.performUpdate) return;
  if (context_->surfaces.performUpdate(work_with_me_manifest::kPanelSurface, workWithMePanelProps(panelState())))
    return;
  panelPhase_.reset();
  finishedSummary_.reset();
  if (store_.activeSession()) publishStatus();
}

void WorkWithMeSystemApp::hidePanel() {
  panelPhase_.reset();
  finishedSummary_.reset();
  if (context_ && context_->surfaces.performHide) context_->surfaces.performHide(work_with_me_manifest::kPanelSurface);
  if (store_.activeSession()) publishStatus();
}

void WorkWithMeSystemApp::scheduleFinishedPanelHide() {
  finishedPanelTask_.cancel();
  finishedPanelTask_ = main_.postAfter(kFinishedPanelSeconds, [this, entry = lifetime_.entry()] {
    if (!entry.enter() || panelPhase_ != Phase::finished) return;
    finishedPanelTask_ = {};
    hidePanel();
  });
}

void WorkWithMeSystemApp::refreshView() {
  if (panelPhase_) {
    updatePanel();
  } else {
    publishStatus();
  }
}

void WorkWithMeSystemApp::publishStatus() {
  if (!context_ || !context_->display.publish || !store_.activeSession()) return;
  const WorkSession& session = *store_.activeSession();
  if (session.pausedAt) {
    publishPausedStatus(session);
    return;
  }
  const platform::Date now = clock_.now();
  const WorkSessionPosition position = session.position(now);
  const auto* step = position.step();
  if (!step) return;
  const WorkStep& current = *session.stepAt(step->index);
  std::string next = session.nextText(step->index);
  if (!next.empty()) next[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(next[0])));
  control::AppDisplayRequest request;
  request.title = lines::statusTitle(current, mascotName());
  request.subtitle = session.progressText(step->index) + ", " + next;
  request.icon = std::string(lines::statusIcon(current));
  request.priority = kStatusPriority;
  request.expiresAt = std::min(now + kStatusLifetime, step->endsAt + kStatusAfterStepEnd);
  request.updatedAt = now;
  request.countdown =
      control::AppDisplayCountdown{step->startsAt, std::max(step->startsAt, step->endsAt),
                                   session.isRestTone(step->index) ? control::AppDisplayCountdown::Tone::rest
                                                                   : control::AppDisplayCountdown::Tone::work};
  context_->display.publish(request);
}

void WorkWithMeSystemApp::publishPausedStatus(const WorkSession& session) {
  const platform::Date pausedAt = *session.pausedAt;
  const WorkSessionPosition position = session.position(pausedAt);
  const auto* step = position.step();
  if (!step) return;
  const WorkStep& current = *session.stepAt(step->index);
  const double remaining = std::max(0.0, step->endsAt - pausedAt);
  const double duration = step->endsAt - step->startsAt;
  const platform::Date now = clock_.now();
  control::AppDisplayRequest request;
  request.title = "Paused";
  request.subtitle = lines::capitalized(session.flow.stepName(current)) + ", " + lines::clockText(remaining) + " left";
  request.value = lines::clockText(remaining);
  request.progress = duration > 0 ? std::clamp((pausedAt - step->startsAt) / duration, 0.0, 1.0) : 0.0;
  request.icon = std::string(lines::statusIcon(current));
  request.priority = kStatusPriority;
  request.expiresAt = now + kStatusLifetime;
  request.updatedAt = now;
  context_->display.publish(request);
}

void WorkWithMeSystemApp::clearStatus() {
  if (context_ && context_->display.clear) context_->display.clear();
}

void WorkWithMeSystemApp::speak(const std::string& text) {
  if (!context_ || !context_->surfaces.performShow) return;
  context_->surfaces.performShow("tovix.speech", {{"text", agents::AnyCodable(text)}}, kSpeechSeconds, std::nullopt);
}

}  // namespace tovix::apps

#include "control/surface/control_focus_surface.h"

#include <algorithm>
#include <vector>

#include "platform/enum_names.h"

namespace tovix::control {
namespace {

using Target = ControlFocusSurface::JumpTarget;
constexpr auto kTargetNames = platform::enumNames<Target>({
    {Target::request, "request"},
    {Target::session, "session"},
    {Target::toast, "toast"},
    {Target::recentSession, "recent_session"},
    {Target::window, "window"},
});

using JumpResult = ControlFocusSurface::JumpResult;
constexpr auto kResultNames = platform::enumNames<JumpResult>({
    {JumpResult::terminal, "terminal"},
    {JumpResult::codexBridge, "codex_bridge"},
    {JumpResult::windowOpened, "window_opened"},
    {JumpResult::windowClosed, "window_closed"},
    {JumpResult::notFound, "not_found"},
});

void recordJump(const ControlFocusSurface::Track& track, AgentJumpSurface surface, Target target, JumpResult result,
                std::optional<agents::AgentSource> agent) {
  if (track) {
    track(diagnostics::AnalyticsEvent::jumpedToAgent,
          ControlFocusSurface::jumpProperties(surface, target, result, agent));
  }
}

JumpResult focusedOrNot(bool focused) { return focused ? JumpResult::terminal : JumpResult::notFound; }

// The session to jump to when nothing more pressing is shown: the first
// running active one, else the first active one, else the first at all.
const agents::AgentSession* recentSession(const std::vector<agents::AgentSession>& focusable) {
  using Status = agents::AgentSession::Status;
  const auto first = [&](auto matches) -> const agents::AgentSession* {
    const auto found = std::ranges::find_if(focusable, matches);
    return found == focusable.end() ? nullptr : &*found;
  };
  if (const auto* running = first([](const agents::AgentSession& s) {
        return s.status == Status::active && s.phase == agents::AgentSession::Phase::running;
      })) {
    return running;
  }
  if (const auto* active = first([](const agents::AgentSession& s) { return s.status == Status::active; })) {
    return active;
  }
  return focusable.empty() ? nullptr : &focusable.front();
}

}  // namespace

std::string_view analyticsValue(ControlFocusSurface::JumpTarget target) { return kTargetNames.name(target); }
std::string_view analyticsValue(ControlFocusSurface::JumpResult result) { return kResultNames.name(result); }

ControlFocusSurface::ControlFocusSurface(const ControlInteractionSurface& interactionSurface,
                                         const focus::ControlSessionReading& sessionReader,
                                         const InteractionActionRouter& interactionActionRouter,
                                         const focus::TerminalFocusChannel& terminalFocusChannel,
                                         std::function<void()> dashboardFocusHandler,
                                         std::function<bool()> isDashboardVisible, Track track)
    : interactionSurface_(interactionSurface),
      sessionReader_(sessionReader),
      interactionActionRouter_(interactionActionRouter),
      terminalFocusChannel_(terminalFocusChannel),
      dashboardFocusHandler_(std::move(dashboardFocusHandler)),
      isDashboardVisible_(std::move(isDashboardVisible)),
      track_(std::move(track)) {}

bool ControlFocusSurface::canFocusSession(const agents::AgentSession& session) {
  if (session.terminalPid || session.shellPid) return true;
  return session.agentSource == agents::AgentSource::cursor && session.projectDir.has_value();
}

diagnostics::AnalyticsProperties ControlFocusSurface::jumpProperties(AgentJumpSurface surface, JumpTarget target,
                                                                     JumpResult result,
                                                                     std::optional<agents::AgentSource> agent) {
  auto properties = diagnostics::AnalyticsProperties::object();
  properties["surface"] = analyticsValue(surface);
  properties["target"] = analyticsValue(target);
  properties["result"] = analyticsValue(result);
  if (agent && *agent != agents::AgentSource::unknown) properties["agent"] = agents::sourceAppId(*agent);
  return properties;
}

std::optional<ControlFocusSurface::Result> ControlFocusSurface::focusRequest(const platform::Uuid& interactionId,
                                                                              AgentJumpSurface surface) const {
  const auto execution = interactionSurface_.registry().readModel->activeInteractionExecution(interactionId);
  if (!execution) {
    record(surface, JumpTarget::request, JumpResult::notFound, std::nullopt);
    return std::nullopt;
  }
  focusExecution(*execution, surface);
  return Result::request;
}

void ControlFocusSurface::focusExecution(const ActiveInteractionExecution& execution, AgentJumpSurface surface) const {
  const auto agent = interactionActionRouter_.requestAgent(execution.id);
  interactionActionRouter_.focusRequest(execution, [track = track_, surface, agent](auto route) {
    const auto result = route == InteractionActionRouter::FocusResult::codexBridge ? JumpResult::codexBridge
                                                                                   : JumpResult::terminal;
    recordJump(track, surface, Target::request, result, agent);
  });
}

bool ControlFocusSurface::focusSession(const std::string& id, AgentJumpSurface surface) const {
  const bool focused = terminalFocusChannel_.focusSession(id);
  record(surface, JumpTarget::session, focusedOrNot(focused), sessionAgent(id));
  return focused;
}

ControlFocusSurface::Result ControlFocusSurface::focusActiveSessionSummary(AgentJumpSurface surface) const {
  const auto active = sessionReader_.activeSessions();
  if (active.empty()) {
    record(surface, JumpTarget::session, JumpResult::notFound, std::nullopt);
    return Result::nothing;
  }
  if (active.size() > 1) return toggleDashboard(surface);
  const auto& only = active.front();
  record(surface, JumpTarget::session, focusedOrNot(terminalFocusChannel_.focusSession(only.id)), only.agentSource);
  return Result::activeSession;
}

ControlFocusSurface::Result ControlFocusSurface::focusCurrentTarget(AgentJumpSurface surface) const {
  if (const auto request = interactionSurface_.topFocusableRequestId()) {
    if (const auto execution = interactionSurface_.registry().readModel->activeInteractionExecution(*request)) {
      focusExecution(*execution, surface);
      return Result::request;
    }
  }
  if (const auto toast = interactionSurface_.topFocusableToast();
      toast && terminalFocusChannel_.focusSession(toast->sessionId)) {
    if (const auto store = interactionSurface_.notificationSurface().notificationChannel.backend()) {
      store->dismissToastNotification(toast->toastId);
    }
    record(surface, JumpTarget::toast, JumpResult::terminal, sessionAgent(toast->sessionId));
    return Result::toast;
  }
  std::vector<agents::AgentSession> focusable;
  std::ranges::copy_if(sessionReader_.sessions(), std::back_inserter(focusable), canFocusSession);
  if (const auto* chosen = recentSession(focusable)) {
    record(surface, JumpTarget::recentSession, focusedOrNot(terminalFocusChannel_.focusSession(chosen->id)),
           chosen->agentSource);
    return Result::recentSession;
  }
  return toggleDashboard(surface);
}

ControlFocusSurface::Result ControlFocusSurface::toggleDashboard(AgentJumpSurface surface) const {
  // Decided before the toggle changes it.
  const bool wasVisible = isDashboardVisible_ && isDashboardVisible_();
  if (dashboardFocusHandler_) dashboardFocusHandler_();
  record(surface, JumpTarget::window, wasVisible ? JumpResult::windowClosed : JumpResult::windowOpened, std::nullopt);
  return Result::dashboard;
}

std::optional<agents::AgentSource> ControlFocusSurface::sessionAgent(const std::string& id) const {
  for (const auto& session : sessionReader_.sessions()) {
    if (session.id == id) return session.agentSource;
  }
  return std::nullopt;
}

void ControlFocusSurface::record(AgentJumpSurface surface, JumpTarget target, JumpResult result,
                                 std::optional<agents::AgentSource> agent) const {
  recordJump(track_, surface, target, result, agent);
}

}  // namespace tovix::control

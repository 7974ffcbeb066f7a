#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "agents/agent_source.h"
#include "agents/sessions/agent_session.h"
#include "control/interactions/active_interaction.h"
#include "control/surface/agent_jump_surface.h"
#include "control/surface/control_interaction_surface.h"
#include "control/surface/interaction_action_router.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "focus/control_session_reading.h"
#include "focus/terminal_focus_channel.h"

namespace tovix::control {

// The one way every surface jumps to an agent: it picks what to bring
// forward (a pending request, a toast's session, a recent session, or else
// the dashboard), hands the focusing on, and records each jump as
// "desktop_jumped_to_agent". Built afresh for each use; holds nothing of its
// own. Main thread only.
class ControlFocusSurface {
 public:
  // What a jump aimed at.
  enum class JumpTarget { request, session, toast, recentSession, window };
  // How it ended: handed to the terminal focus path or to the Codex bridge,
  // the dashboard opened or closed, or nothing to focus.
  enum class JumpResult { terminal, codexBridge, windowOpened, windowClosed, notFound };
  // What a jump went for. A request's route is known only once the focus
  // work ran, and is recorded then.
  enum class Result { request, toast, recentSession, activeSession, dashboard, nothing };

  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

  // Everything given must outlive the surface. `dashboardFocusHandler` shows
  // the dashboard when hidden and closes it when shown; `isDashboardVisible`
  // tells which; `track` records an analytics event.
  ControlFocusSurface(const ControlInteractionSurface& interactionSurface,
                      const focus::ControlSessionReading& sessionReader,
                      const InteractionActionRouter& interactionActionRouter,
                      const focus::TerminalFocusChannel& terminalFocusChannel,
                      std::function<void()> dashboardFocusHandler, std::function<bool()> isDashboardVisible,
                      Track track);

  // Jumps to the agent of one open interaction; none when it is not open.
  std::optional<Result> focusRequest(const platform::Uuid& interactionId, AgentJumpSurface surface) const;
  // True when the session is known and was handed on to be focused.
  bool focusSession(const std::string& id, AgentJumpSurface surface) const;
  // The stats pill: the only active session, or the dashboard when there
  // are several.
  Result focusActiveSessionSummary(AgentJumpSurface surface) const;
  // The keyboard jump: the front request, else the oldest toast's session,
  // else the most relevant session, else the dashboard.
  Result focusCurrentTarget(AgentJumpSurface surface) const;

  // Whether a jump could bring anything of the session forward.
  static bool canFocusSession(const agents::AgentSession& session);
  // The properties of "desktop_jumped_to_agent"; "agent" only for a known
  // agent.
  static diagnostics::AnalyticsProperties jumpProperties(AgentJumpSurface surface, JumpTarget target,
                                                         JumpResult result,
                                                         std::optional<agents::AgentSource> agent);

 private:
  // Hands the request on; its jump is recorded when the route is known.
  void focusExecution(const ActiveInteractionExecution& execution, AgentJumpSurface surface) const;
  Result toggleDashboard(AgentJumpSurface surface) const;
  std::optional<agents::AgentSource> sessionAgent(const std::string& id) const;
  void record(AgentJumpSurface surface, JumpTarget target, JumpResult result,
              std::optional<agents::AgentSource> agent) const;

  const ControlInteractionSurface& interactionSurface_;
  const focus::ControlSessionReading& sessionReader_;
  const InteractionActionRouter& interactionActionRouter_;
  const focus::TerminalFocusChannel& terminalFocusChannel_;
  std::function<void()> dashboardFocusHandler_;
  std::function<bool()> isDashboardVisible_;
  Track track_;
};

// "request", "session", "toast", "recent_session", "window".
std::string_view analyticsValue(ControlFocusSurface::JumpTarget target);
// "terminal", "codex_bridge", "window_opened", "window_closed", "not_found".
std::string_view analyticsValue(ControlFocusSurface::JumpResult result);

}  // namespace tovix::control

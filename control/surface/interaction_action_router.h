#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent_source.h"
#include "control/interactions/active_interaction.h"
#include "control/interactions/control_interaction_reading.h"
#include "control/surface/control_response_router.h"
#include "control/surface/interaction_action.h"
#include "control/surface/shown_request_reading.h"
#include "focus/control_session_reading.h"
#include "focus/terminal_focus_channel.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// The one entry point for the user's answers, whatever surface they come
// from: the card beside the mascot, its expanded panel, a shortcut, the
// menu-bar panel, the notification centre or the dashboard. It keeps no
// state: every call reads the store afresh, so an action on a card that
// ended meanwhile finds nothing. Main thread only.
class InteractionActionRouter {
 public:
  // How focusRequest reached the agent.
  enum class FocusResult { terminal, codexBridge };

  // The readers and the channel must outlive the router.
  InteractionActionRouter(std::shared_ptr<ControlResponseRouter> responseRouter,
                          const ControlInteractionReading& interactionReader,
                          const focus::ControlSessionReading& sessionReader,
                          const focus::TerminalFocusChannel& terminalFocusChannel)
      : responseRouter_(std::move(responseRouter)),
        interactionReader_(interactionReader),
        sessionReader_(sessionReader),
        terminalFocusChannel_(terminalFocusChannel) {}

  // The cards as the user sees them; without them the bulk decision and the
  // deny shortcut do nothing.
  void setShownRequests(std::weak_ptr<const ShownRequestReading> shown) { shown_ = std::move(shown); }

  ControlResponseRouter& responseRouter() const { return *responseRouter_; }

  void decide(const platform::Uuid& interactionId, PermissionDecision decision, bool isExpired = false);
  void submitAnswers(const platform::Uuid& interactionId, std::map<std::string, std::string> answers);
  void submitFeedback(const platform::Uuid& interactionId, std::string text);
  void allowWithPermissions(const platform::Uuid& interactionId, std::vector<PermissionSuggestion> suggestions);
  void submitAskChoice(const platform::Uuid& interactionId, std::optional<std::string> choice,
                       std::optional<std::string> text);
  // An option label when the answer is one (compared under canonical
  // equivalence, nothing trimmed or folded), else free text.
  void submitAskAnswer(const platform::Uuid& interactionId, const std::string& rawAnswer);
  void cancelAsk(const platform::Uuid& interactionId);
  void dismissFromOverlay(const platform::Uuid& interactionId);
  void collapse(const platform::Uuid& interactionId);
  void expand(const platform::Uuid& interactionId);

  // One decision for every request card the user is shown that takes an
  // allow or deny; hidden rows, plan approvals, questions and asks stay.
  void resolveAll(PermissionDecision decision);
  // The deny shortcut: denies the shortcut-target card, or only puts it away
  // when its agent asks in its own terminal; with no request card shown,
  // withdraws the oldest plugin ask.
  void dismissTopRequestFromOverlayOrDeny();

  bool canOpenTerminal(const platform::Uuid& interactionId) const;
  std::optional<agents::AgentSource> requestAgent(const platform::Uuid& interactionId) const;
  // Brings the interaction's terminal forward without ending it; `onDone`
  // gets the route on the main loop once the focus work ran.
  void focusRequest(const ActiveInteractionExecution& execution,
                    std::function<void(FocusResult)> onDone = nullptr) const;

  bool perform(const InteractionAction& action);
  // For an agent that asks in its own terminal: hands the question back to
  // it and brings the terminal forward. The card stays until the
  // interaction ends. False, and nothing done, otherwise.
  bool openTerminal(const platform::Uuid& interactionId);

 private:
  void respond(const platform::Uuid& interactionId, ControlResponse::Kind kind);

  std::shared_ptr<ControlResponseRouter> responseRouter_;
  const ControlInteractionReading& interactionReader_;
  const focus::ControlSessionReading& sessionReader_;
  const focus::TerminalFocusChannel& terminalFocusChannel_;
  std::weak_ptr<const ShownRequestReading> shown_;
  platform::SequenceChecker sequence_{"InteractionActionRouter"};
};

}  // namespace tovix::control

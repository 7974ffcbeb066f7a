#include "control/surface/interaction_action_router.h"

#include "platform/overloaded.h"
#include "platform/text.h"

namespace tovix::control {

void InteractionActionRouter::respond(const platform::Uuid& interactionId, ControlResponse::Kind kind) {
  perform({ControlResponse{interactionId, std::move(kind)}});
}

void InteractionActionRouter::decide(const platform::Uuid& interactionId, PermissionDecision decision,
                                     bool isExpired) {
  sequence_.check();
  respond(interactionId, ControlResponse::Decision{decision, isExpired});
}

void InteractionActionRouter::submitAnswers(const platform::Uuid& interactionId,
                                            std::map<std::string, std::string> answers) {
  sequence_.check();
  respond(interactionId, ControlResponse::Answers{std::move(answers)});
}

void InteractionActionRouter::submitFeedback(const platform::Uuid& interactionId, std::string text) {
  sequence_.check();
  respond(interactionId, ControlResponse::Feedback{std::move(text)});
}

void InteractionActionRouter::allowWithPermissions(const platform::Uuid& interactionId,
                                                   std::vector<PermissionSuggestion> suggestions) {
  sequence_.check();
  respond(interactionId, ControlResponse::Permissions{std::move(suggestions)});
}

void InteractionActionRouter::submitAskChoice(const platform::Uuid& interactionId, std::optional<std::string> choice,
                                              std::optional<std::string> text) {
  sequence_.check();
  respond(interactionId, ControlResponse::AskChoice{std::move(choice), std::move(text)});
}

void InteractionActionRouter::submitAskAnswer(const platform::Uuid& interactionId, const std::string& rawAnswer) {
  sequence_.check();
  if (const auto ask = interactionReader_.activeAskExecution(interactionId)) {
    const auto answer = platform::canonicallyComposed(rawAnswer);
    for (const auto& label : ask->optionLabels) {
      if (platform::canonicallyComposed(label) == answer) return submitAskChoice(interactionId, label, std::nullopt);
    }
  }
  submitAskChoice(interactionId, std::nullopt, rawAnswer);
}

void InteractionActionRouter::cancelAsk(const platform::Uuid& interactionId) {
  sequence_.check();
  respond(interactionId, ControlResponse::CancelAsk{});
}

void InteractionActionRouter::dismissFromOverlay(const platform::Uuid& interactionId) {
  sequence_.check();
  respond(interactionId, ControlResponse::DismissFromOverlay{});
}

void InteractionActionRouter::collapse(const platform::Uuid& interactionId) {
  sequence_.check();
  respond(interactionId, ControlResponse::Collapse{});
}

void InteractionActionRouter::expand(const platform::Uuid& interactionId) {
  sequence_.check();
  respond(interactionId, ControlResponse::Expand{});
}

void InteractionActionRouter::resolveAll(PermissionDecision decision) {
  sequence_.check();
  const auto shown = shown_.lock();
  if (!shown || !responseRouter_->store()) return;
  // Fixed before the first answer, which changes what is shown.
  const auto ids = shown->shownPermissionRequestIds();
  for (const auto& id : ids) responseRouter_->resolver().resolve(id, InteractionResolutionKind::decision(decision));
}

void InteractionActionRouter::dismissTopRequestFromOverlayOrDeny() {
  sequence_.check();
  const auto shown = shown_.lock();
  const auto top = shown ? shown->shortcutTargetRequestId() : std::nullopt;
  if (!top) {
    if (const auto ask = interactionReader_.firstActiveAskId()) cancelAsk(*ask);
    return;
  }
  const auto execution = interactionReader_.activeInteractionExecution(*top);
  // An agent that asks in its own terminal cannot take a deny from here.
  if (execution && execution->transport->usesNativePromptHandoff()) return dismissFromOverlay(*top);
  decide(*top, PermissionDecision::deny);
}

bool InteractionActionRouter::canOpenTerminal(const platform::Uuid& interactionId) const {
  sequence_.check();
  const auto execution = interactionReader_.activeInteractionExecution(interactionId);
  return execution && execution->transport->usesNativePromptHandoff();
}

std::optional<agents::AgentSource> InteractionActionRouter::requestAgent(const platform::Uuid& interactionId) const {
  sequence_.check();
  const auto execution = interactionReader_.activeInteractionExecution(interactionId);
  if (!execution) return std::nullopt;
  return agents::agentSourceFromRawSource(execution->terminalFocusTarget.source);
}

void InteractionActionRouter::focusRequest(const ActiveInteractionExecution& execution,
                                           std::function<void(FocusResult)> onDone) const {
  sequence_.check();
  execution.transport->releaseNativePromptIfSupported();
  auto target = execution.terminalFocusTarget;
  // A known session's folder is better than the one the request carried; the
  // terminal is then found from the folder and the processes, not the session.
  if (target.sessionId) {
    for (const auto& session : sessionReader_.sessions()) {
      if (session.id != *target.sessionId) continue;
      if (session.projectDir) target.projectDir = session.projectDir;
      break;
    }
  }
  target.sessionId.reset();
  terminalFocusChannel_.bringForward(target, [onDone = std::move(onDone)](focus::TerminalFocusChannel::Route route) {
    if (onDone) onDone(route == focus::TerminalFocusChannel::Route::codexBridge ? FocusResult::codexBridge
                                                                                 : FocusResult::terminal);
  });
}

bool InteractionActionRouter::perform(const InteractionAction& action) {
  sequence_.check();
  return std::visit(platform::Overloaded{
                        [&](const ControlResponse& response) {
                          responseRouter_->route(response);
                          return true;
                        },
                        [&](const InteractionAction::OpenTerminal& open) { return openTerminal(open.interactionId); },
                    },
                    action.value);
}

bool InteractionActionRouter::openTerminal(const platform::Uuid& interactionId) {
  sequence_.check();
  const auto execution = interactionReader_.activeInteractionExecution(interactionId);
  if (!execution || !execution->transport->usesNativePromptHandoff()) return false;
  const auto& transport = execution->transport;
  transport->releaseNativePromptIfSupported();
  const auto& target = execution->terminalFocusTarget;
  terminalFocusChannel_.focusTerminal(target.terminalPid, target.shellPid, target.projectDir, target.sessionId,
                                      target.source);
  if (!dynamic_cast<NativePromptReleasing*>(transport.get())) transport->cancel();
  return true;
}

}  // namespace tovix::control

#include "control/interactions/transport_interaction_response_handler.h"

namespace tovix::control {
namespace {

nlohmann::json inputWith(const InteractionRequest& request, const char* key, nlohmann::json value) {
  auto input = request.toolInputValues();
  input[key] = std::move(value);
  return input;
}

ResolutionOutcome ifSent(bool sent, ResolutionOutcome outcome) { return sent ? outcome : ResolutionOutcome::unknown; }

}  // namespace

ResolutionOutcome TransportInteractionResponseHandler::deliver(const InteractionResolutionKind& resolution,
                                                               const InteractionRequest& request) {
  using Kind = InteractionResolutionKind;
  if (const auto* decision = std::get_if<Kind::Decision>(&resolution.value)) {
    const bool allow = decision->decision == PermissionDecision::allow;
    return ifSent(transport().sendDecision(decision->decision),
                  allow ? ResolutionOutcome::allowed : ResolutionOutcome::denied);
  }
  if (const auto* answers = std::get_if<Kind::Answers>(&resolution.value)) {
    return ifSent(transport().sendAllowWithUpdatedInput(inputWith(request, "answers", answers->answers)),
                  ResolutionOutcome::allowed);
  }
  if (const auto* feedback = std::get_if<Kind::Feedback>(&resolution.value)) {
    return ifSent(transport().sendAllowWithUpdatedInput(inputWith(request, "userFeedback", feedback->text)),
                  ResolutionOutcome::allowed);
  }
  auto rules = nlohmann::json::array();
  for (const auto& suggestion : std::get<Kind::Permissions>(resolution.value).suggestions) {
    rules.push_back(suggestion.toDict());
  }
  return ifSent(transport().sendAllowWithUpdatedPermissions(rules), ResolutionOutcome::allowed);
}

void TransportInteractionResponseHandler::dismiss(const InteractionRequest&) { transport().cancel(); }

void TransportInteractionResponseHandler::resolveDuplicate(const InteractionRequest&) {
  transport().sendDecision(PermissionDecision::deny);
}

}  // namespace tovix::control

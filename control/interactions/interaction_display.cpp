#include "control/interactions/interaction_display.h"

#include "control/interactions/plan_file_loader.h"

namespace tovix::control {
namespace {

InteractionDisplayState stateFor(const platform::Uuid& id, InteractionRequestStyle style, std::string toolName,
                                 std::string preview, bool hasTerminalFocusTarget,
                                 const ResponseCapabilities& capabilities) {
  const auto supports = [&](ResponseCapability capability) { return capabilities.count(capability) > 0; };
  return {.id = id,
          .requestStyle = style,
          .toolName = std::move(toolName),
          .toolInputPreview = std::move(preview),
          .hasTerminalFocusTarget = hasTerminalFocusTarget,
          .supportsPermissionResponse = supports(ResponseCapability::permissionResponse),
          .supportsUpdatedInput = supports(ResponseCapability::updatedInput),
          .supportsUpdatedPermissions = supports(ResponseCapability::updatedPermissions),
          .supportsTextInput = supports(ResponseCapability::textInput),
          .supportsNamedChoice = supports(ResponseCapability::namedChoice),
          .supportsOpenTerminal = supports(ResponseCapability::openTerminal)};
}

}  // namespace

ActiveInteractionDisplay ActiveInteractionDisplay::make(
    const NotificationMessage& row, const ActiveInteraction& interaction, const PlanFileLoader& plans,
    std::optional<agents::ClaudeAccountRegistry::Badge> accountBadge) {
  const auto& request = interaction.request;
  const bool hasTerminalFocusTarget =
      request.terminalPid || request.shellPid || request.sessionId || request.projectDir;
  return {.id = interaction.id,
          .notification = row,
          .state = stateFor(interaction.id, request.displayRequestStyle(), request.toolName.value_or("Unknown"),
                            request.toolInputPreview(), hasTerminalFocusTarget,
                            interaction.transport->capabilities()),
          .content = {.id = interaction.id,
                      .questions = request.parsedQuestions().value_or(std::vector<ParsedQuestion>{}),
                      .planFileContent = request.planFileContent(plans),
                      .fullToolInputText = request.fullToolInputText(),
                      .permissionSuggestions = request.permissionSuggestionsDisplay(),
                      .accountBadge = std::move(accountBadge)},
          .sessionId = request.sessionId};
}

AskInteractionDisplay AskInteractionDisplay::make(const platform::Uuid& id, const NotificationMessage& message,
                                                  const std::string& title, const std::optional<std::string>& body,
                                                  ParsedQuestion question, const ResponseCapabilities& capabilities) {
  return {.id = id,
          .notification = message,
          .state = stateFor(id, InteractionRequestStyle::question, "AskUserQuestion", title, false, capabilities),
          .content = {.id = id,
                      .questions = {std::move(question)},
                      .planFileContent = std::nullopt,
                      .fullToolInputText = body.value_or(title),
                      .permissionSuggestions = {},
                      .accountBadge = std::nullopt}};
}

ResolutionOutcome AskInteractionExecution::answer(const std::optional<std::string>& choice,
                                                  const std::optional<std::string>& text) const {
  if (!transport->sendChoice(choice, text)) return ResolutionOutcome::unknown;
  return decisionForChoice(choice) == PermissionDecision::deny ? ResolutionOutcome::denied : ResolutionOutcome::allowed;
}

}  // namespace tovix::control

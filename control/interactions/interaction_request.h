#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/agent_event.h"
#include "agents/any_codable.h"
#include "control/interactions/interaction_request_style.h"
#include "control/interactions/parsed_question.h"
#include "control/interactions/permission_suggestion.h"
#include "platform/clock.h"
#include "platform/uuid.h"

namespace tovix::control {

class PlanFileLoader;

// One decision or answer that a coding agent waits for: a tool permission, a
// plan approval, questions with options or a form. Immutable once built.
struct InteractionRequest {
  platform::Uuid id;
  std::optional<std::string> sessionId;
  std::optional<std::string> agentId;
  std::optional<std::string> toolName;
  std::optional<agents::AnyCodable::Map> toolInput;
  std::optional<std::string> toolUseId;
  std::optional<agents::AnyCodable::List> permissionSuggestions;
  std::optional<std::int64_t> terminalPid;
  std::optional<std::int64_t> shellPid;
  std::optional<std::string> projectDir;
  std::optional<std::string> projectName;
  std::optional<std::string> source;
  std::optional<std::string> notificationType;
  std::optional<std::string> title;
  std::optional<std::string> message;
  std::optional<std::string> transcriptPath;
  platform::Date receivedAt = 0;
  std::string assistantDisplayName;
  bool prefersNewestInteractiveCodexProcess = false;

  // Carries the event's id, receipt time and request fields; the project is
  // the working folder and its last path component.
  static InteractionRequest fromAgentEvent(const agents::AgentEvent& event);

  // Views that cards, toasts and analytics read instead of the raw fields
  // (interaction_request_views.cpp). None fails or changes the request.

  // The tool input as a JSON object of plain values; empty without one.
  nlohmann::json toolInputValues() const;
  // One line of at most 200 characters plus "..." that previews the input.
  std::string toolInputPreview() const;
  // The input as the card shows it in full: the command, the content, an
  // edit as a diff, the questions, the prompt, or its text entries.
  std::string fullToolInputText() const;
  // The questions of an "AskUserQuestion" request; never an empty list.
  std::optional<std::vector<ParsedQuestion>> parsedQuestions() const;
  InteractionRequestStyle displayRequestStyle() const;
  // The plan of an "ExitPlanMode" request: the input's own "planContent",
  // else what `plans` has read from the agent's plan files for this request
  // (nothing until then).
  std::optional<std::string> planFileContent(const PlanFileLoader& plans) const;
  // Whether the plan has to be read from the agent's plan files.
  bool needsPlanFile() const;
  std::vector<PermissionSuggestion> permissionSuggestionsDisplay() const;
};

}  // namespace tovix::control

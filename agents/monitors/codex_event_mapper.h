#pragma once

#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/any_codable.h"
#include "platform/clock.h"

namespace tovix::agents {

// Turns what Codex reports into the events the question cards show.
struct CodexEventMapper {
  CodexEventMapper() = delete;

  // {"questions": [{"id": "response", "question": message, "options": []}]}
  static AnyCodable::Map codexQuestionToolInput(const std::string& message);

  // For a Codex "Stop" that is not an interruption, has a session id and
  // whose text (message, else last assistant message) ends in a question: a
  // "PermissionRequest" for the tool "AskUserQuestion" asking the text's last
  // paragraph, with the tool-use id "codex-turn-question-<session>-<turn>",
  // the turn being the task id or else the receipt time in milliseconds. The
  // new event is received at `clock`'s now.
  static std::optional<AgentEvent> turnEndQuestion(const AgentEvent& event, const platform::Clock& clock);
};

}  // namespace tovix::agents

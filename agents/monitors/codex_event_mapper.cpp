#include "agents/monitors/codex_event_mapper.h"

#include <cmath>
#include <cstdint>

#include "platform/text.h"

namespace tovix::agents {

namespace {
// The last paragraph of `text` (paragraphs part at a blank line), trimmed;
// nothing when the text is blank.
std::optional<std::string> lastParagraph(std::string_view text) {
  std::optional<std::string> last;
  while (true) {
    const auto separator = text.find("\n\n");
    const std::string_view piece = platform::trimWhitespaceAndNewlines(text.substr(0, separator));
    if (!piece.empty()) last = std::string(piece);
    if (separator == std::string_view::npos) return last;
    text.remove_prefix(separator + 2);
  }
}
}  // namespace

AnyCodable::Map CodexEventMapper::codexQuestionToolInput(const std::string& message) {
  AnyCodable::Map question{{"id", "response"}, {"question", message}, {"options", AnyCodable::List{}}};
  return {{"questions", AnyCodable::List{AnyCodable(std::move(question))}}};
}

std::optional<AgentEvent> CodexEventMapper::turnEndQuestion(const AgentEvent& event, const platform::Clock& clock) {
  if (event.reason() == "interrupted" || !event.isLikelyCodexQuestionPrompt()) return std::nullopt;
  const auto& sessionId = event.sessionId();
  if (!sessionId || sessionId->empty()) return std::nullopt;
  const auto question = lastParagraph(event.message() ? *event.message() : event.lastAssistantMessage().value_or(""));
  if (!question) return std::nullopt;
  const std::string turn = event.taskId()
                               ? *event.taskId()
                               : std::to_string(static_cast<std::int64_t>(std::trunc(event.receivedAt() * 1000)));
  return AgentEvent({.hookEventName = "PermissionRequest",
                     .sessionId = sessionId,
                     .cwd = event.cwd(),
                     .transcriptPath = event.transcriptPath(),
                     .toolName = "AskUserQuestion",
                     .toolInput = codexQuestionToolInput(*question),
                     .toolUseId = "codex-turn-question-" + *sessionId + "-" + turn,
                     .message = question,
                     .source = event.source(),
                     .terminalPid = event.terminalPid(),
                     .shellPid = event.shellPid()},
                    clock);
}

}  // namespace tovix::agents

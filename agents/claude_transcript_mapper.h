#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::agents {

// Classifies one line of a Claude Code transcript (a JSON object per line).
// Never throws: a line that is not JSON, or not an object, or of another
// shape, gives the negative answer. Each call parses the line again.
class ClaudeTranscriptMapper {
 public:
  struct AssistantTurn {
    std::optional<std::string> sessionId;
    std::optional<std::string> cwd;
    std::optional<std::string> model;
    std::int64_t inputTokens = 0;
    std::int64_t outputTokens = 0;
    std::int64_t cacheReadInputTokens = 0;
    std::int64_t cacheCreationInputTokens = 0;
    std::optional<std::string> stopReason;
    bool operator==(const AssistantTurn&) const = default;
  };

  // An assistant line with token usage.
  static std::optional<AssistantTurn> assistantTurn(std::string_view line);
  // A prompt the user typed (not a tool result, command or interrupt).
  static bool isUserPrompt(std::string_view line);
  static bool isUserInterrupt(std::string_view line);
  // Claude Code's end-of-turn duration record.
  static bool isTurnDuration(std::string_view line);
  static std::optional<std::string> sessionId(std::string_view line);
};

}  // namespace tovix::agents

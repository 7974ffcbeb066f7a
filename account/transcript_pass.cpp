#include "account/transcript_pass.h"

#include "account/token_ledger_tables.h"
#include "agents/claude_transcript_mapper.h"

namespace tovix::account {

namespace {

std::vector<TokenUsage> assistantUsages(std::string_view lines, const TranscriptRequest& request) {
  std::vector<TokenUsage> usages;
  while (!lines.empty()) {
    const auto end = lines.find('\n');
    const auto line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    if (line.empty()) continue;
    const auto turn = agents::ClaudeTranscriptMapper::assistantTurn(line);
    if (!turn || turn->inputTokens + turn->outputTokens < 1) continue;
    usages.push_back({
        .sessionId = request.sessionId,
        .source = "claude_code",
        .project = request.cwd ? request.cwd : turn->cwd,
        .model = turn->model ? turn->model : request.fallbackModel,
        .input = turn->inputTokens,
        .output = turn->outputTokens,
        .cacheRead = turn->cacheReadInputTokens,
        .cacheCreation = turn->cacheCreationInputTokens,
    });
  }
  return usages;
}

}  // namespace

std::optional<std::vector<TokenUsage>> recordTranscriptPass(platform::DatabaseQueue& queue,
                                                            const agents::TranscriptFiles& files,
                                                            const TranscriptRequest& request, platform::Date now,
                                                            platform::Date startOfDay) {
  return queue.write([&](platform::SqliteConnection& db) -> std::optional<std::vector<TokenUsage>> {
    const auto offset = TokenLedgerTables::fileOffset(db, request.sessionId);
    const auto chunk = files.readAfter(request.file, offset);
    if (!chunk || chunk->consumed == 0) return std::nullopt;
    auto usages = assistantUsages(chunk->lines, request);
    for (const auto& usage : usages) TokenLedgerTables::insert(db, usage, now, startOfDay);
    TokenLedgerTables::saveFileOffset(db, request.sessionId, offset + chunk->consumed);
    return usages;
  });
}

}  // namespace tovix::account

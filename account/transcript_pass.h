#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "account/token_usage.h"
#include "agents/transcript_files.h"
#include "platform/database_queue.h"

namespace tovix::account {

struct TranscriptRequest {
  std::filesystem::path file;
  std::string sessionId;
  std::optional<std::string> cwd;
  // The model of turns whose line names none.
  std::optional<std::string> fallbackModel;
};

// One bounded pass over a transcript, in one transaction: reads the session's
// stored offset and the complete lines after it, records their assistant
// turns with the totals, and stores the new offset. A crash therefore never
// counts a line twice or loses one. Gives the recorded usages, or nothing when
// the pass consumed no bytes. Throws SqliteError (nothing is then stored).
std::optional<std::vector<TokenUsage>> recordTranscriptPass(platform::DatabaseQueue& queue,
                                                            const agents::TranscriptFiles& files,
                                                            const TranscriptRequest& request, platform::Date now,
                                                            platform::Date startOfDay);

}  // namespace tovix::account

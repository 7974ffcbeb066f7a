#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/transcript_files.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"

namespace tovix::agents {

// Notices Claude Code turns that the user interrupted in the terminal, which
// no hook reports. It follows each session's hook events to know when a turn
// is in progress and, while one is, looks at the end of the session's
// transcript every interval. A user interrupt newer than the session's last
// hook event is reported once, as a synthetic "Stop" with reason
// "interrupted".
//
// Confined to `main`; transcripts are read on `background`, only through
// `transcripts` (regular files under the agents' folders).
class ClaudeCodeTranscriptInterruptObserver {
 public:
  struct Environment {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    std::shared_ptr<const TranscriptFiles> transcripts;
  };

  // The most of a transcript's end that one check reads.
  static constexpr std::size_t kTailBytes = 65536;
  static constexpr const char* kInterruptMarker = "[Request interrupted by user]";

  static std::shared_ptr<ClaudeCodeTranscriptInterruptObserver> create(Environment environment);
  ~ClaudeCodeTranscriptInterruptObserver();
  ClaudeCodeTranscriptInterruptObserver(const ClaudeCodeTranscriptInterruptObserver&) = delete;
  ClaudeCodeTranscriptInterruptObserver& operator=(const ClaudeCodeTranscriptInterruptObserver&) = delete;

  std::function<void(const AgentEvent&)> onInterrupt;

  // Folds one Claude Code hook event into the sessions.
  void observe(const AgentEvent& event);
  // Checks every `interval` seconds; does nothing when already started.
  void start(double interval);
  // Ends the checks and forgets every session; onInterrupt stays set.
  void stop();
  void checkForInterrupts();

  // Whether the newest deciding line of the transcript's tail is a user
  // interrupt later than `since`. Synchronous; any failure answers false.
  static bool transcriptIndicatesInterrupt(const TranscriptFiles& transcripts, const std::filesystem::path& path,
                                           std::optional<platform::Date> since);

 private:
  struct SessionState {
    std::string sessionId;
    std::optional<std::string> cwd;
    std::optional<std::string> transcriptPath;
    platform::Date lastActivityAt = 0;
    bool isInterruptWatchActive = false;
  };

  explicit ClaudeCodeTranscriptInterruptObserver(Environment environment);
  void updateSession(const AgentEvent& event, bool isInterruptWatchActive);
  void report(const std::vector<SessionState>& interrupted);

  Environment environment_;
  std::map<std::string, SessionState> sessions_;
  std::optional<platform::TimerHandle> timer_;
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::agents

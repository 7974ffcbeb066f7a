#include "agents/claude_code_transcript_interrupt_observer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "agents/hook_event_type.h"
#include "platform/json_dates.h"
#include "platform/json_parser.h"
#include "platform/log.h"

namespace tovix::agents {

namespace {

enum class Effect { none, watchOff, watchOn, turnEnded };

Effect effectOf(std::string_view hookEventName) {
  const auto type = hookEventTypeFromRawValue(hookEventName);
  if (!type) return Effect::none;
  switch (*type) {
    case HookEventType::sessionStart:
      return Effect::watchOff;
    case HookEventType::userPromptSubmit:
    case HookEventType::preToolUse:
    case HookEventType::postToolUse:
    case HookEventType::postToolUseFailure:
    case HookEventType::permissionRequest:
    case HookEventType::subagentStart:
    case HookEventType::subagentStop:
    case HookEventType::preCompact:
    case HookEventType::postCompact:
      return Effect::watchOn;
    case HookEventType::sessionEnd:
    case HookEventType::stop:
    case HookEventType::stopFailure:
    case HookEventType::stopCancelled:
      return Effect::turnEnded;
    default:
      return Effect::none;
  }
}

// Lines the agent writes for its own bookkeeping; they never decide.
bool isBookkeeping(std::string_view type) {
  static constexpr std::array<std::string_view, 8> kTypes = {
      "progress", "file-history-snapshot", "summary", "attachment", "system", "last-prompt", "ai-title",
      "permission-mode"};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::optional<std::string> messageText(const nlohmann::json& message) {
  const auto content = message.find("content");
  if (content == message.end()) return std::nullopt;
  if (content->is_string()) return content->get<std::string>();
  if (!content->is_array()) return std::nullopt;
  std::optional<std::string> joined;
  for (const auto& part : *content) {
    if (!part.is_object()) continue;
    const auto text = part.find("text");
    if (text == part.end() || !text->is_string()) continue;
    joined = joined ? *joined + "\n" + text->get<std::string>() : text->get<std::string>();
  }
  return joined;
}

std::string stringMember(const nlohmann::json& object, const char* key) {
  const auto value = object.find(key);
  return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// The newest line that is not bookkeeping decides.
bool decides(const nlohmann::json& line, std::optional<platform::Date> since) {
  const auto timestamp = line.find("timestamp");
  if (timestamp != line.end() && timestamp->is_string() && since) {
    const auto time = platform::parseIso8601(timestamp->get<std::string>());
    if (!time || *time <= *since) return false;
  }
  if (stringMember(line, "type") != "user") return false;
  const auto message = line.find("message");
  if (message == line.end() || !message->is_object()) return false;
  const auto text = messageText(*message);
  return text && text->find(ClaudeCodeTranscriptInterruptObserver::kInterruptMarker) != std::string::npos &&
         text->find("for tool use") == std::string::npos;
}

bool tailIndicatesInterrupt(std::string_view tail, std::optional<platform::Date> since) {
  auto end = tail.size();
  while (end > 0) {
    const auto lineFeed = tail.rfind('\n', end - 1);
    const auto begin = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    const auto line = tail.substr(begin, end - begin);
    end = lineFeed == std::string_view::npos ? 0 : lineFeed;
    if (line.empty()) continue;
    const auto parsed = platform::parseJsonStrict(line);
    if (!parsed || !parsed->is_object()) continue;
    if (isBookkeeping(stringMember(*parsed, "type"))) continue;
    return decides(*parsed, since);
  }
  return false;
}

}  // namespace

std::shared_ptr<ClaudeCodeTranscriptInterruptObserver> ClaudeCodeTranscriptInterruptObserver::create(
    Environment environment) {
  return std::shared_ptr<ClaudeCodeTranscriptInterruptObserver>(
      new ClaudeCodeTranscriptInterruptObserver(std::move(environment)));
}

ClaudeCodeTranscriptInterruptObserver::ClaudeCodeTranscriptInterruptObserver(Environment environment)
    : environment_(std::move(environment)) {}

ClaudeCodeTranscriptInterruptObserver::~ClaudeCodeTranscriptInterruptObserver() {
  if (timer_) timer_->cancel();
}

void ClaudeCodeTranscriptInterruptObserver::observe(const AgentEvent& event) {
  const auto& sessionId = event.sessionId();
  if (!sessionId || sessionId->empty()) return;
  switch (effectOf(event.hookEventName())) {
    case Effect::watchOff:
      updateSession(event, false);
      break;
    case Effect::watchOn:
      updateSession(event, true);
      break;
    case Effect::turnEnded:
      if (const auto found = sessions_.find(*sessionId); found != sessions_.end()) {
        found->second.isInterruptWatchActive = false;
        found->second.lastActivityAt = event.receivedAt();
      }
      break;
    case Effect::none:
      break;
  }
}

void ClaudeCodeTranscriptInterruptObserver::updateSession(const AgentEvent& event, bool isInterruptWatchActive) {
  const auto& fields = event.fields();
  auto& state = sessions_[*fields.sessionId];
  state.sessionId = *fields.sessionId;
  if (fields.cwd) state.cwd = fields.cwd;
  if (fields.transcriptPath) state.transcriptPath = fields.transcriptPath;
  state.lastActivityAt = event.receivedAt();
  state.isInterruptWatchActive = isInterruptWatchActive;
}

void ClaudeCodeTranscriptInterruptObserver::start(double interval) {
  if (timer_) return;
  timer_ = environment_.main.repeat(interval, [this, entry = lifetime_.entry()] {
    if (entry.enter()) checkForInterrupts();
  });
}

void ClaudeCodeTranscriptInterruptObserver::stop() {
  if (timer_) timer_->cancel();
  timer_.reset();
  sessions_.clear();
}

void ClaudeCodeTranscriptInterruptObserver::checkForInterrupts() {
  std::vector<SessionState> watched;
  for (const auto& [id, state] : sessions_) {
    if (state.isInterruptWatchActive && state.transcriptPath) watched.push_back(state);
  }
  if (watched.empty()) return;
  environment_.background.post([this, entry = lifetime_.entry(), watched = std::move(watched),
                                transcripts = environment_.transcripts, &main = environment_.main]() mutable {
    std::erase_if(watched, [&](const SessionState& state) {
      return !transcriptIndicatesInterrupt(*transcripts, *state.transcriptPath, state.lastActivityAt);
    });
    if (watched.empty()) return;
    main.post([this, entry, interrupted = std::move(watched)] {
      if (entry.enter()) report(interrupted);
    });
  });
}

void ClaudeCodeTranscriptInterruptObserver::report(const std::vector<SessionState>& interrupted) {
  for (const auto& snapshot : interrupted) {
    // A hook, or an earlier check, may have ended the watch since the read.
    const auto live = sessions_.find(snapshot.sessionId);
    if (live == sessions_.end() || !live->second.isInterruptWatchActive) continue;
    live->second.isInterruptWatchActive = false;
    if (onInterrupt) {
      onInterrupt(AgentEvent({.hookEventName = "Stop",
                              .sessionId = snapshot.sessionId,
                              .cwd = snapshot.cwd,
                              .transcriptPath = snapshot.transcriptPath,
                              .source = "claude-code",
                              .reason = "interrupted"},
                             environment_.clock));
    }
    platform::consoleLine("Claude Code interrupt detected for session " + snapshot.sessionId + " via transcript");
  }
}

bool ClaudeCodeTranscriptInterruptObserver::transcriptIndicatesInterrupt(const TranscriptFiles& transcripts,
                                                                         const std::filesystem::path& path,
                                                                         std::optional<platform::Date> since) {
  // One byte before the tail tells whether the tail begins a line.
  const auto tail = transcripts.readTail(path, kTailBytes + 1);
  if (!tail) return false;
  std::string_view text = *tail;
  if (text.size() > kTailBytes) {
    // Cut from a longer file: a first line that began before the tail (maybe
    // inside a character) cannot decide.
    const auto firstLineFeed = text.find('\n');
    text = firstLineFeed == std::string_view::npos ? std::string_view() : text.substr(firstLineFeed + 1);
  }
  return tailIndicatesInterrupt(text, since);
}

}  // namespace tovix::agents

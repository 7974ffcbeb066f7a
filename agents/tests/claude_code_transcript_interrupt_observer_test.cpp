#include "agents/claude_code_transcript_interrupt_observer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/json_dates.h"
#include "platform/log.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

constexpr platform::Date kLastHook = 1'750'000'000.0;

std::string at(platform::Date date) { return platform::formatIso8601(date, platform::Iso8601Precision::milliseconds); }

std::string userLine(const std::string& content, platform::Date when) {
  return R"({"type":"user","timestamp":")" + at(when) + R"(","message":{"role":"user","content":)" + content + "}}";
}

const std::string kInterrupt = R"("[Request interrupted by user]")";

struct TailCase {
  const char* name;
  std::vector<std::string> lines;
  bool interrupted;
};

class TranscriptInterruptTest : public ::testing::Test {
 protected:
  bool indicates(const std::string& text, std::optional<platform::Date> since = kLastHook) {
    std::ofstream(folder / "t.jsonl", std::ios::binary | std::ios::trunc) << text;
    return ClaudeCodeTranscriptInterruptObserver::transcriptIndicatesInterrupt(files, folder / "t.jsonl", since);
  }

  platform::testing::TempFolder folder;
  TranscriptFiles files{{folder.path()}};
};

TEST_F(TranscriptInterruptTest, TheNewestDecidingLineAnswers) {
  const auto later = kLastHook + 5;
  const std::vector<TailCase> cases = {
      {"interrupt under bookkeeping lines",
       {userLine(kInterrupt, later), R"({"type":"progress"})", R"({"type":"system","timestamp":"garbage"})", "not json",
        "[1,2]"},
       true},
      {"interrupt in a list of parts",
       {userLine(
           R"([{"type":"image"},{"type":"text","text":"before"},{"type":"text","text":"[Request interrupted by user]"}])",
           later)},
       true},
      {"interrupt without fractional seconds",
       {R"({"type":"user","timestamp":")" + platform::formatIso8601(later) +
        R"(","message":{"content":"[Request interrupted by user]"}})"},
       true},
      {"interrupt without a timestamp",
       {R"({"type":"user","message":{"content":"[Request interrupted by user]"}})"},
       true},
      {"tool-use form", {userLine(R"("[Request interrupted by user for tool use]")", later)}, false},
      {"marker and tool use words", {userLine(R"("[Request interrupted by user] for tool use")", later)}, false},
      {"interrupt as old as the last hook", {userLine(kInterrupt, kLastHook)}, false},
      {"interrupt before the last hook", {userLine(kInterrupt, kLastHook - 1)}, false},
      {"timestamp in another format",
       {R"({"type":"user","timestamp":"16/12/2026","message":{"content":"[Request interrupted by user]"}})"},
       false},
      {"assistant after the interrupt",
       {userLine(kInterrupt, later), R"({"type":"assistant","message":{"content":"ok"}})"},
       false},
      {"user message without the marker", {userLine(R"("please go on")", later)}, false},
      {"user line without a message", {R"({"type":"user","message":"text"})"}, false},
      {"content neither text nor parts", {userLine("42", later)}, false},
      {"only bookkeeping", {R"({"type":"summary"})"}, false},
  };
  for (const auto& c : cases) {
    std::string text;
    for (const auto& line : c.lines) text += line + "\n\n";
    EXPECT_EQ(indicates(text), c.interrupted) << c.name;
  }
}

TEST_F(TranscriptInterruptTest, NothingToReadIsNoInterrupt) {
  EXPECT_FALSE(indicates(""));
  EXPECT_FALSE(indicates("no lines at all"));
  EXPECT_FALSE(ClaudeCodeTranscriptInterruptObserver::transcriptIndicatesInterrupt(files, folder / "missing.jsonl",
                                                                                   std::nullopt));
}

TEST_F(TranscriptInterruptTest, OnlyTheTailOfALongTranscriptIsRead) {
  const auto tailBytes = ClaudeCodeTranscriptInterruptObserver::kTailBytes;
  const auto interrupt = userLine(kInterrupt, kLastHook + 5) + "\n";
  // An interrupt line beginning just before the tail is cut and cannot decide.
  const std::string filler(tailBytes - interrupt.size() + 1, ' ');
  EXPECT_FALSE(indicates(interrupt + filler));
  // One that begins exactly where the tail begins decides.
  const std::string padding(tailBytes - interrupt.size(), ' ');
  EXPECT_TRUE(indicates(std::string(1000, 'x') + "\n" + interrupt + padding));
  EXPECT_TRUE(indicates(std::string(200'000, 'x') + "\n" + interrupt));
}

class InterruptObserverTest : public ::testing::Test {
 protected:
  InterruptObserverTest() {
    observer->onInterrupt = [this](const AgentEvent& event) { reports.push_back(event); };
    observer->start(1.0);
  }

  AgentEvent hook(const std::string& name, std::optional<std::string> transcript = std::nullopt) {
    return AgentEvent({.hookEventName = name, .sessionId = "s1", .cwd = "/work/app", .transcriptPath = transcript},
                      main.clock());
  }

  void writeTranscript(const std::vector<std::string>& lines) {
    std::ofstream out(transcript, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << "\n";
  }

  // A turn that `hook` starts, then interrupted in the transcript.
  void interruptTurn(const std::string& hookName) {
    observer->observe(hook(hookName, transcript.string()));
    main.clock().advance(0.5);
    writeTranscript({userLine(kInterrupt, main.clock().now())});
  }

  // One tick: the read on the background queue, then the report on the main loop.
  void tick() {
    main.advance(1.0);
    background.runPending();
    main.runPending();
  }

  platform::testing::TempFolder folder;
  std::filesystem::path transcript = folder / "s1.jsonl";
  platform::ManualLoop main;
  platform::ManualLoop background;
  std::shared_ptr<ClaudeCodeTranscriptInterruptObserver> observer = ClaudeCodeTranscriptInterruptObserver::create(
      {main, background, main.clock(), std::make_shared<TranscriptFiles>(std::vector{folder.path()})});
  std::vector<AgentEvent> reports;
};

TEST_F(InterruptObserverTest, AnInterruptDuringATurnIsReportedOnce) {
  std::vector<std::string> console;
  const platform::LogCapture capture([&](platform::LogStream stream, const std::string& line) {
    if (stream == platform::LogStream::console) console.push_back(line);
  });
  observer->observe(hook("SessionStart", transcript.string()));
  observer->observe(hook("PreToolUse"));
  main.clock().advance(0.5);
  writeTranscript({userLine(kInterrupt, main.clock().now()), R"({"type":"progress"})"});

  tick();
  ASSERT_EQ(reports.size(), 1u);
  const auto& fields = reports[0].fields();
  EXPECT_EQ(fields.hookEventName, "Stop");
  EXPECT_EQ(fields.sessionId, "s1");
  EXPECT_EQ(fields.cwd, "/work/app");
  EXPECT_EQ(fields.transcriptPath, transcript.string());
  EXPECT_EQ(fields.source, "claude-code");
  EXPECT_EQ(fields.reason, "interrupted");
  EXPECT_EQ(fields.toolName, std::nullopt);
  EXPECT_EQ(reports[0].receivedAt(), main.clock().now());
  EXPECT_EQ(console,
            std::vector<std::string>{"[tovix-desktop] Claude Code interrupt detected for session s1 via transcript"});

  tick();
  EXPECT_FALSE(background.hasPending()) << "the watch ended with the report";

  // A new turn is watched again, but the old interrupt is older than its hook.
  observer->observe(hook("UserPromptSubmit"));
  tick();
  EXPECT_EQ(reports.size(), 1u);
  interruptTurn("PreToolUse");
  tick();
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(InterruptObserverTest, AHookArrivingDuringTheReadCancelsTheReport) {
  interruptTurn("UserPromptSubmit");
  main.advance(1.0);
  background.runPending();
  observer->observe(hook("Stop"));
  main.runPending();
  EXPECT_TRUE(reports.empty());
}

TEST_F(InterruptObserverTest, OnlySessionsInATurnWithATranscriptAreRead) {
  writeTranscript({userLine(kInterrupt, main.clock().now() + 60)});
  observer->observe(hook("SessionStart", transcript.string()));
  observer->observe(hook("Stop"));
  observer->observe(AgentEvent({.hookEventName = "PreToolUse", .sessionId = ""}, main.clock()));
  observer->observe(AgentEvent({.hookEventName = "PreToolUse", .sessionId = "no-transcript"}, main.clock()));
  // Turn ends for unknown sessions create nothing to watch.
  observer->observe(AgentEvent({.hookEventName = "SessionEnd", .sessionId = "s2"}, main.clock()));
  for (const auto* name : {"Notification", "SessionHeartbeat", "Interrupt", "SomethingNew"})
    observer->observe(hook(name));

  main.advance(1.0);
  EXPECT_FALSE(background.hasPending());
  EXPECT_TRUE(reports.empty());
}

TEST_F(InterruptObserverTest, StoppingForgetsSessionsAndEndsTheChecks) {
  observer->observe(hook("PreToolUse", transcript.string()));
  observer->stop();
  EXPECT_EQ(main.activeTimers(), 0u);

  observer->start(1.0);
  observer->start(1.0);
  EXPECT_EQ(main.activeTimers(), 1u);
  main.advance(1.0);
  EXPECT_FALSE(background.hasPending()) << "the session was forgotten";
}

TEST_F(InterruptObserverTest, AReadFinishingAfterTheObserverIsGoneReportsNothing) {
  interruptTurn("PreToolUse");
  main.advance(1.0);
  observer.reset();
  background.runPending();
  main.runPending();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace tovix::agents

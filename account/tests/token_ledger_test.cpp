#include "account/token_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "account/testing/storage_fixture.h"
#include "account/token_ledger_tables.h"
#include "platform/log.h"
#include "platform/manual_loop.h"

namespace tovix::account {
namespace {

using agents::AgentEvent;
using platform::SqliteConnection;
using testing::writeText;

constexpr platform::Date kDay = 86400;

std::string assistantLine(int input, int output, const std::string& extra = "") {
  return R"({"type":"assistant","cwd":"/line",)" + extra + R"("message":{"role":"assistant","usage":{"input_tokens":)" +
         std::to_string(input) + R"(,"output_tokens":)" + std::to_string(output) + "}}}\n";
}

class TokenLedgerTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  TokenLedgerTest()
      : capture_([this](platform::LogStream, const std::string& line) { lines.push_back(line); }),
        database(AppDatabase::open(storage, std::nullopt, clock)) {}

  std::shared_ptr<TokenLedger> makeLedger(std::size_t chunkBytes = agents::TranscriptFiles::kDefaultChunkBytes) {
    auto ledger = TokenLedger::create(
        database, {loop, loop, loop.clock(), [](platform::Date now) { return std::floor(now / kDay) * kDay; },
                   agents::TranscriptFiles({transcripts()}, chunkBytes)});
    loop.runPending();
    return ledger;
  }
  std::filesystem::path transcripts() const { return home.path() / ".claude" / "projects"; }
  void append(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::app) << text;
  }
  std::int64_t count(const std::string& sql) {
    return database->dbQueue().read([&](SqliteConnection& db) { return db.integer(sql).value_or(-1); });
  }
  std::vector<std::string> rows() {
    return database->dbQueue().read([](SqliteConnection& db) {
      std::vector<std::string> result;
      platform::SqliteStatement statement(
          db,
          "SELECT session_id || '|' || source || '|' || ifnull(project, '-') || '|' || ifnull(model, '-') || '|' || "
          "input_tokens || '|' || output_tokens FROM token_events ORDER BY id");
      while (statement.step()) result.push_back(statement.text(0));
      return result;
    });
  }

  std::vector<std::string> lines;
  platform::LogCapture capture_;
  platform::ManualLoop loop{10 * kDay + 3600};
  std::shared_ptr<AppDatabase> database;
};

TEST_F(TokenLedgerTest, FirstLaunchRecomputesAndStoresInitializedTotals) {
  database->dbQueue().write([](SqliteConnection& db) {
    db.run("INSERT INTO token_events (session_id, input_tokens, output_tokens, timestamp) VALUES ('s', 3, 4, ?)",
           {10 * kDay + 1});
    db.run("INSERT INTO token_events (session_id, input_tokens, output_tokens, timestamp) VALUES ('s', 10, 0, ?)",
           {9 * kDay});
  });
  const auto ledger = makeLedger();
  EXPECT_EQ(ledger->lifetimeTokens(), 17);
  EXPECT_EQ(ledger->lifetimeInputTokens(), 13);
  EXPECT_EQ(ledger->lifetimeOutputTokens(), 4);
  EXPECT_EQ(ledger->todayTokens(), 7);
  EXPECT_EQ(count("SELECT initialized FROM token_totals WHERE key = 'global'"), 1);
}

TEST_F(TokenLedgerTest, EventsCodexDeltasAndTheirTotals) {
  const auto ledger = makeLedger();
  int changes = 0;
  platform::ScopedConnection observed = ledger->changed().connect([&] { ++changes; });
  const auto event = [&](AgentEvent::Fields fields) { ledger->record(AgentEvent(std::move(fields), loop.clock())); };
  event({.hookEventName = "Stop", .source = "cursor", .inputTokens = 5, .outputTokens = 2});
  event({.hookEventName = "Stop", .sessionId = "x", .inputTokens = 0});
  for (auto [input, output] : {std::pair{100, 20}, {150, 20}, {40, 5}, {60, 5}}) {
    event({.hookEventName = "Notification", .sessionId = "c1", .notificationType = "codex_token_count",
           .model = "gpt", .inputTokens = input, .outputTokens = output});
  }
  loop.runPending();

  EXPECT_EQ(rows(), (std::vector<std::string>{"unknown|cursor|-|-|5|2", "c1|codex|-|gpt|100|20",
                                              "c1|codex|-|gpt|50|0", "c1|codex|-|gpt|20|0"}));
  EXPECT_EQ(ledger->lifetimeTokens(), 197);
  EXPECT_EQ(ledger->todayTokens(), 197);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(ledger->tokensForSession("c1"), 190);
  EXPECT_EQ(ledger->tokensForSession("none"), 0);
}

TEST_F(TokenLedgerTest, TranscriptIsReadOnceFromItsStoredOffset) {
  const auto ledger = makeLedger();
  const auto file = transcripts() / "p" / "s1.jsonl";
  const std::string user = R"({"type":"user","message":{"role":"user","content":"hi"}})" "\n";
  append(file, assistantLine(10, 5, R"("message_model":1,)") + user + "not json\n" + assistantLine(0, 0) +
                   assistantLine(1, 1).substr(0, 20));
  ledger->record(AgentEvent({.hookEventName = "Stop", .sessionId = "s1", .transcriptPath = file.string(),
                             .model = "fallback", .inputTokens = 999},
                            loop.clock()));
  loop.runPending();
  EXPECT_EQ(rows(), std::vector<std::string>{"s1|claude_code|/line|fallback|10|5"});
  const auto consumed = std::filesystem::file_size(file) - 20;
  EXPECT_EQ(count("SELECT offset FROM file_offsets WHERE key = 's1'"), static_cast<std::int64_t>(consumed));

  append(file, assistantLine(1, 1).substr(20));
  ledger->recordTranscript({file, "s1", "/given", std::nullopt});
  ledger->recordTranscript({file, "s1", "/given", std::nullopt});
  loop.runPending();
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows().back(), "s1|claude_code|/given|-|1|1");
  EXPECT_EQ(ledger->lifetimeTokens(), 17);
}

TEST_F(TokenLedgerTest, ChunksCutAtLineFeedsAndOverlongLinesAreSkipped) {
  const auto ledger = makeLedger(200);
  const auto file = transcripts() / "s2.jsonl";
  append(file, assistantLine(1, 0, R"("pad":")" + std::string(300, 'x') + R"(",)") + assistantLine(2, 0) +
                   assistantLine(3, 0) + assistantLine(4, 0, R"("name":"é",)"));
  ledger->recordTranscript({file, "s2", std::nullopt, std::nullopt});
  loop.runPending();
  EXPECT_EQ(ledger->lifetimeTokens(), 9);
  EXPECT_EQ(count("SELECT offset FROM file_offsets WHERE key = 's2'"),
            static_cast<std::int64_t>(std::filesystem::file_size(file)));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const auto& line) { return line.starts_with("[TokenLedger] skipped 200 bytes"); }));
}

TEST_F(TokenLedgerTest, RefusesTranscriptsOutsideTheAgentFolders) {
  const auto ledger = makeLedger();
  const auto outside = home.path() / "elsewhere" / "s.jsonl";
  const auto wrongKind = transcripts() / "s.txt";
  const auto link = transcripts() / "link.jsonl";
  for (const auto& file : {outside, wrongKind}) append(file, assistantLine(5, 5));
  std::filesystem::create_symlink(outside, link);
  std::filesystem::create_directories(transcripts() / "dir.jsonl");
  for (const auto& file : {outside, wrongKind, link, transcripts() / "dir.jsonl", transcripts() / ".." / "x.jsonl"}) {
    ledger->recordTranscript({file, "s", std::nullopt, std::nullopt});
  }
  loop.runPending();
  EXPECT_EQ(count("SELECT count(*) FROM token_events"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM file_offsets"), 0);
}

TEST_F(TokenLedgerTest, NewDayShowsZeroAndRebindDropsTheOldDatabasesResults) {
  auto ledger = makeLedger();
  ledger->record(AgentEvent({.hookEventName = "Stop", .sessionId = "a", .inputTokens = 4}, loop.clock()));
  loop.runPending();
  EXPECT_EQ(ledger->todayTokens(), 4);

  loop.clock().advance(kDay);
  ledger = makeLedger();
  EXPECT_EQ(ledger->todayTokens(), 0);
  EXPECT_EQ(ledger->lifetimeTokens(), 4);

  ledger->record(AgentEvent({.hookEventName = "Stop", .sessionId = "a", .inputTokens = 6}, loop.clock()));
  ledger->rebind(AppDatabase::open(storage, std::string("u1"), clock));
  loop.runPending();
  EXPECT_EQ(ledger->lifetimeTokens(), 0) << "the old database's insert does not reach the new totals";
  EXPECT_EQ(count("SELECT count(*) FROM token_events"), 2);
}

TEST_F(TokenLedgerTest, AnInsertFinishingAfterTheLedgerIsGoneStillLands) {
  auto ledger = makeLedger();
  ledger->record(AgentEvent({.hookEventName = "Stop", .sessionId = "a", .inputTokens = 4}, loop.clock()));
  ledger.reset();
  loop.runPending();
  EXPECT_EQ(count("SELECT count(*) FROM token_events"), 1);
}

}  // namespace
}  // namespace tovix::account

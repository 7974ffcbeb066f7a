#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "account/app_database_schema.h"
#include "account/token_ledger_tables.h"
#include "platform/database_queue.h"
#include "platform/testing/temp_folder.h"

namespace tovix::account {
namespace {

using platform::SqliteConnection;

// A child process records transcript passes until it is killed with SIGKILL;
// the database it leaves must open, pass the integrity check and hold exactly
// the lines before its stored offset, each once.
TEST(TokenLedgerCrashTest, KilledMidStreamLeavesEveryCommittedLineCountedOnce) {
  platform::testing::TempFolder folder;
  const auto transcript = folder / "transcripts" / "crash.jsonl";
  std::filesystem::create_directories(transcript.parent_path());
  std::vector<std::uint64_t> lineEnds;
  {
    std::ofstream out(transcript);
    for (int i = 1; i <= 4000; ++i) {
      out << R"({"type":"assistant","message":{"role":"assistant","usage":{"input_tokens":)" << i
          << R"(,"output_tokens":1}}})" << '\n';
      lineEnds.push_back(static_cast<std::uint64_t>(out.tellp()));
    }
  }

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // A small pipe makes the child wait for the reader, so the kill finds it mid-stream.
  ::fcntl(pipeFds[1], F_SETPIPE_SZ, 4096);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::execl(TOVIX_TOKEN_LEDGER_PASS_CHILD, TOVIX_TOKEN_LEDGER_PASS_CHILD, folder.path().c_str(), transcript.c_str(),
            "300", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  constexpr std::size_t kPassesBeforeKill = 25;
  std::size_t committed = 0;
  char buffer[256];
  while (committed < kPassesBeforeKill) {
    const auto got = ::read(pipeFds[0], buffer, sizeof buffer);
    ASSERT_GT(got, 0) << "the child ended before it was killed";
    committed += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  platform::DatabaseQueue queue(folder / "tovix.db");
  queue.read([&](SqliteConnection& db) {
    platform::SqliteStatement check(db, "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");

    const auto offset = TokenLedgerTables::fileOffset(db, "crash-session");
    const auto whole = std::find(lineEnds.begin(), lineEnds.end(), offset);
    ASSERT_NE(whole, lineEnds.end()) << "the offset " << offset << " is not at a line end";
    const auto lines = static_cast<std::int64_t>(whole - lineEnds.begin()) + 1;
    EXPECT_GE(lines, static_cast<std::int64_t>(kPassesBeforeKill));
    EXPECT_LT(lines, 4000) << "the child was killed mid-stream";

    EXPECT_EQ(db.integer("SELECT count(*) FROM token_events"), lines);
    EXPECT_EQ(db.integer("SELECT count(DISTINCT input_tokens) FROM token_events"), lines);
    EXPECT_EQ(db.integer("SELECT max(input_tokens) FROM token_events"), lines);
    EXPECT_EQ(db.integer("SELECT lifetime_tokens FROM token_totals WHERE key = 'global'"),
              lines * (lines + 1) / 2 + lines);
  });
}

}  // namespace
}  // namespace tovix::account

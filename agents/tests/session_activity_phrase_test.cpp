#include "agents/session_activity_phrase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::agents {
namespace {

using SessionActivityPhrase::clean;
using SessionActivityPhrase::commandSummary;
using SessionActivityPhrase::detail;

TEST(SessionActivityPhrase, CommandSummaryKeepsProgramAndSubcommand) {
  const struct {
    const char* command;
    std::optional<std::string> summary;
  } cases[] = {
      {"FOO=1 sudo npm run build --prod", "npm run build"},
      {"git commit -m x", "git commit"},
      {"ls -la", "ls"},
      {"bash ./tools/gen.sh", "bash gen.sh"},
      {"npm run -s build", "npm run"},
      {"cd app && npm run test | tee log", "npm run test"},
      {"make; cargo exec tool", "cargo exec tool"},
      {"/usr/bin/git status", "git status"},
      {"  swift build\nswift test", "swift build"},
      {"env sudo", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(commandSummary(c.command), c.summary) << c.command;
}

TEST(SessionActivityPhrase, CleanCollapsesSpacesAndCutsAtSixtyCharacters) {
  EXPECT_EQ(clean(std::nullopt), std::nullopt);
  EXPECT_EQ(clean(" \n "), std::nullopt);
  EXPECT_EQ(clean("  a \t  b\nsecond line"), "a b");
  const std::string sixty(60, 'x');
  EXPECT_EQ(clean(sixty), sixty);
  EXPECT_EQ(clean(sixty + "y"), std::string(59, 'x') + "…");
  // Characters, not bytes: sixty two-byte letters stay whole.
  std::string accented;
  for (int i = 0; i < 60; ++i) accented += "é";
  EXPECT_EQ(clean(accented), accented);
  EXPECT_EQ(clean(accented + "é"), accented.substr(0, 59 * 2) + "…");
}

TEST(SessionActivityPhrase, DetailSummarisesShellCommandsOnly) {
  const AnyCodable::Map command{{"command", "npm test --watch"}};
  EXPECT_EQ(detail("Bash", command), "npm test");
  EXPECT_EQ(detail("EXEC_COMMAND", AnyCodable::Map{{"cmd", AnyCodable::List{"git", 1, "push", "-f"}}}), "git push");
  // "command" wins even when it holds no text.
  EXPECT_EQ(detail("shell", AnyCodable::Map{{"command", 3}, {"cmd", "ls"}}), std::nullopt);
  EXPECT_EQ(detail("shell", AnyCodable::Map{{"command", AnyCodable::List{1, 2}}}), std::nullopt);
  EXPECT_EQ(detail("Bash", AnyCodable::Map{}), std::nullopt);
  EXPECT_EQ(detail("Read", AnyCodable::Map{{"command", "ls"}}), std::nullopt);
  EXPECT_EQ(detail(std::nullopt, command), std::nullopt);
  EXPECT_EQ(detail("Bash", std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents

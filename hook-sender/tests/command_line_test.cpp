#include "hook-sender/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "hook-sender/tests/case_label.h"

namespace tovix::hook_sender {
namespace {

struct ArgumentsCase {
  std::vector<const char*> arguments;
  bool valid;
  std::optional<std::string> source;
  bool help = false;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) {
  std::string line;
  for (const char* argument : c.arguments) line.append(line.empty() ? "" : " ").append(argument);
  *os << testing::caseLabel(line);
}

class Arguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, TakeAKnownSourceOrHelpOrFail) {
  std::string error;
  const auto line = CommandLine::parse(GetParam().arguments, error);
  ASSERT_EQ(line.has_value(), GetParam().valid) << error;
  EXPECT_EQ(error.empty(), GetParam().valid);
  if (line) {
    EXPECT_EQ(line->source, GetParam().source);
    EXPECT_EQ(line->help, GetParam().help);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Arguments,
    ::testing::Values(ArgumentsCase{{}, true, std::nullopt},
                      ArgumentsCase{{"--source", "claude-code"}, true, "claude-code"},
                      ArgumentsCase{{"--source", "kimi-code"}, true, "kimi-code"},
                      ArgumentsCase{{"--source", "grok-build"}, true, "grok-build"},
                      ArgumentsCase{{"--help"}, true, std::nullopt, true},
                      ArgumentsCase{{"-h"}, true, std::nullopt, true},
                      ArgumentsCase{{"--source"}, false, std::nullopt},
                      ArgumentsCase{{"--source", "opencode"}, false, std::nullopt},
                      ArgumentsCase{{"--source", "cursor\",\"x\":\""}, false, std::nullopt},
                      ArgumentsCase{{"--source=cursor"}, false, std::nullopt},
                      ArgumentsCase{{"cursor"}, false, std::nullopt}));

}  // namespace
}  // namespace tovix::hook_sender

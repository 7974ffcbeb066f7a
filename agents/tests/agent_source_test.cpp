#include "agents/agent_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/json_reader.h"

namespace tovix::agents {

void PrintTo(AgentSource value, std::ostream* out) { *out << rawValue(value); }

namespace {

using Json = nlohmann::json;

TEST(AgentSource, RawSourceParserAcceptsItsSpellingsInAnyLetterCase) {
  struct Case {
    std::optional<std::string> text;
    AgentSource expected;
  } cases[] = {
      {"claude-code", AgentSource::claudeCode},
      {"Claude-Code", AgentSource::claudeCode},
      {"CLAUDECODE", AgentSource::claudeCode},
      {"claudeCode", AgentSource::claudeCode},  // its own raw value, lower-cased
      {"claude_code", AgentSource::claudeCode},
      {"claude", AgentSource::unknown},
      {"codex", AgentSource::codex},
      {" codex ", AgentSource::unknown},  // not trimmed
      {"CODEX-DESKTOP", AgentSource::codex},
      {"codex-cli", AgentSource::codex},
      {"vscode", AgentSource::unknown},
      {"cli", AgentSource::unknown},
      {"kimi_code", AgentSource::kimiCode},
      {"kimiCode", AgentSource::unknown},  // lower-cased "kimicode" is no spelling
      {"\xE2\x84\xAAimi", AgentSource::kimiCode},  // the Kelvin sign lower-cases to k
      {"Grok", AgentSource::grokBuild},
      {"grokBuild", AgentSource::unknown},
      {"openCode", AgentSource::openCode},
      {"open_code", AgentSource::openCode},
      {"cursor-desktop", AgentSource::cursor},
      {"cursor-nightly", AgentSource::unknown},
      {"nous-hermes", AgentSource::hermes},
      {"", AgentSource::unknown},
      {std::nullopt, AgentSource::unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(agentSourceFromRawSource(c.text), c.expected) << c.text.value_or("<absent>");
  }
}

TEST(AgentSource, RawValuesMatchExactlyAndRoundTrip) {
  EXPECT_EQ(agentSourceFromRawValue("kimiCode"), AgentSource::kimiCode);
  EXPECT_EQ(agentSourceFromRawValue("kimicode"), std::nullopt);
  EXPECT_EQ(agentSourceFromRawValue("claude-code"), std::nullopt);

  ASSERT_EQ(kAllAgentSources.size(), 8u);
  EXPECT_EQ(kAllAgentSources.front(), AgentSource::claudeCode);
  EXPECT_EQ(kAllAgentSources.back(), AgentSource::unknown);
  for (const AgentSource source : kAllAgentSources) {
    EXPECT_EQ(agentSourceFromRawValue(rawValue(source)), source) << rawValue(source);
    EXPECT_EQ(Json(source), Json(std::string(rawValue(source))));
    EXPECT_EQ(Json(source).get<AgentSource>(), source);
  }
}

TEST(AgentSource, SourceAppIdsAreTheAgentsOwnSpellings) {
  EXPECT_EQ(sourceAppId(AgentSource::claudeCode), "claude-code");
  EXPECT_EQ(sourceAppId(AgentSource::grokBuild), "grok-build");
  EXPECT_EQ(sourceAppId(AgentSource::openCode), "opencode");
  for (const AgentSource source : kAllAgentSources)
    EXPECT_EQ(agentSourceFromRawSource(sourceAppId(source)), source) << sourceAppId(source);
}

TEST(AgentSource, DecodingGivesUnknownForStrangeTextAndFailsForOtherTypes) {
  EXPECT_EQ(Json("gemini").get<AgentSource>(), AgentSource::unknown);
  EXPECT_EQ(Json("Codex").get<AgentSource>(), AgentSource::unknown);
  try {
    (void)Json(3).get<AgentSource>();
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), platform::DecodingError::Kind::typeMismatch);
  }
  EXPECT_THROW((void)Json(nullptr).get<AgentSource>(), platform::DecodingError);
}

}  // namespace
}  // namespace tovix::agents

#include <gtest/gtest.h>

#include "doctor/report_redactor.h"

namespace tovix::doctor {
namespace {

const std::string kToken = "Zq9_xW-3k";  // short, so only the known-secret rule can catch it

ReportRedactor redactor() { return ReportRedactor({kToken, ""}, "/home/ada/"); }

TEST(ReportRedactorTest, TextLosesSecretsAndTheHomeFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain words stay", "plain words stay"},
      {"sent Zq9_xW-3k twice: Zq9_xW-3k", "sent [redacted] twice: [redacted]"},
      {"Authorization: Bearer abc.def-ghi", "Authorization: [redacted] [redacted]"},
      {"curl -H \"bearer abc.def-ghi\"", "curl -H \"bearer [redacted]\""},
      {"retry with token=abc123&x=1", "retry with token=[redacted]&x=1"},
      {R"({"api_key": "k-1", "hookToken":"t"})", R"({"api_key": "[redacted]", "hookToken":"[redacted]"})"},
      {"PASSWORD: hunter2", "PASSWORD: [redacted]"},
      {"key aB3dE5gH7jK9mN1pQ3sT5vW7yZ9bC1dE3fG5 end", "key [redacted] end"},
      {"session 0F3C4A2E-1B2C-4D5E-8F90-ABCDEF012345 ok", "session 0F3C4A2E-1B2C-4D5E-8F90-ABCDEF012345 ok"},
      {"failed to read /home/ada/.claude/settings.json", "failed to read ~/.claude/settings.json"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(redactor().text(input), expected) << input;
}

TEST(ReportRedactorTest, HookCommandsKeepOnlyTheirProgram) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/ada/.tovix-desktop/hooks/hook-sender --source claude", "~/.tovix-desktop/hooks/hook-sender"},
      {"TOVIX_TOKEN=Zq9_xW-3k DEBUG=1 hook-sender --agent codex", "hook-sender"},
      {"env SECRET='a b' /usr/bin/other-tool run --key=1", "/usr/bin/other-tool"},
      {"\"/opt/My Tools/notify\" \"$CLAUDE_PROJECT_DIR\"", "/opt/My Tools/notify"},
      {"   ", ""},
      {"A=1 B=2", ""},
  };
  for (const auto& [command, program] : cases) EXPECT_EQ(redactor().hookProgram(command), program) << command;
}

TEST(ReportRedactorTest, HooksConfigKeepsItsShapeButNoValues) {
  const auto hooks = nlohmann::json::parse(R"({
    "PreToolUse": [{"matcher": "Bash|Edit", "hooks": [
      {"type": "command", "command": "API_KEY=s3cret /usr/local/bin/guard --strict", "timeout": 30}]}],
    "Stop": [{"hooks": [{"type": "command", "command": "hook-sender --source claude"}]}],
    "Notes": "call me at 555"
  })");
  EXPECT_EQ(redactor().hooksConfig(hooks), nlohmann::json::parse(R"({
    "PreToolUse": [{"matcher": "[redacted]", "hooks": [
      {"type": "command", "command": "/usr/local/bin/guard", "timeout": 30}]}],
    "Stop": [{"hooks": [{"type": "command", "command": "hook-sender"}]}],
    "Notes": "[redacted]"
  })"));
}

TEST(ReportRedactorTest, StringsRedactsEveryStringInAValue) {
  const auto value = nlohmann::json::parse(R"([{"detail": "Bearer Zq9_xW-3k", "n": 3, "ok": true, "x": null}])");
  EXPECT_EQ(redactor().strings(value),
            nlohmann::json::parse(R"([{"detail": "Bearer [redacted]", "n": 3, "ok": true, "x": null}])"));
}

TEST(ReportRedactorTest, LogLinesBecomeCounts) {
  EXPECT_EQ(ReportRedactor::lineCounts({}), nlohmann::json({{"lines", 0}, {"errors", 0}}));
  EXPECT_EQ(ReportRedactor::lineCounts({"hook ok", "Hook ERROR: x", "delivery failed", "FAILURE"}),
            nlohmann::json({{"lines", 4}, {"errors", 3}}));
}

}  // namespace
}  // namespace tovix::doctor

#include "agents/installers/tool_version_probe.h"

#include <gtest/gtest.h>

#include "agents/installers/tests/plugin_installer_fixture.h"
#include "platform/testing/canned_process_runner.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

class ToolVersionProbeTest : public testing::PluginInstallerFixture {
 protected:
  ToolVersionProbe probe() const { return ToolVersionProbe(resolver(), processes, {temp / "cursor"}); }

  // A program that answers --version with `output`.
  void versionProgram(const std::string& name, const std::string& output) const {
    program(name, "[ \"$1\" = --version ] && printf '" + output + "'\n");
  }
};

TEST_F(ToolVersionProbeTest, DetectorsNameTheFirstLineAndShortenGrokAndOpenCode) {
  const auto versions = probe();
  for (const auto& detect : {&ToolVersionProbe::detectClaudeCode, &ToolVersionProbe::detectCodexCLI,
                             &ToolVersionProbe::detectHermes, &ToolVersionProbe::detectCursorCLI,
                             &ToolVersionProbe::detectOpenCode, &ToolVersionProbe::detectGrokBuild,
                             &ToolVersionProbe::detectKimiCode}) {
    EXPECT_EQ((versions.*detect)(), "not-detected");
  }

  versionProgram("claude", "\\n2.1.3 (Claude Code)\\nmore\\n");
  versionProgram("codex", "");
  versionProgram("hermes", "Hermes Agent v0.4\\n");
  versionProgram("opencode", "opencode 1.18.18 extra\\n");
  versionProgram("grok", "Grok 1.0.4\\n");
  versionProgram("kimi", "kimi\\n");
  EXPECT_EQ(versions.detectClaudeCode(), "2.1.3 (Claude Code)");
  EXPECT_EQ(versions.detectCodexCLI(), "not-detected") << "a program that prints nothing tells no version";
  EXPECT_EQ(versions.detectHermes(), "Hermes Agent v0.4");
  EXPECT_EQ(versions.detectOpenCode(), "1.18.18");
  EXPECT_EQ(versions.detectGrokBuild(), "1.0.4");
  EXPECT_EQ(versions.detectKimiCode(), "kimi") << "a one-word line stays whole";

  fs::remove(temp / "bin/grok");
  versionProgram("cursor", "grok 2.0.1\\n");
  fs::create_directories(home() / ".grok/bin");
  fs::rename(temp / "bin/cursor", home() / ".grok/bin/grok");
  EXPECT_EQ(versions.detectGrokBuild(), "2.0.1") << "Grok Build's own folder is looked at";

  for (const auto& name : {"claude", "hermes", "opencode", "kimi"}) versionProgram(name, "  \\n");
  for (const auto& detect : {&ToolVersionProbe::detectClaudeCode, &ToolVersionProbe::detectHermes,
                             &ToolVersionProbe::detectOpenCode, &ToolVersionProbe::detectKimiCode}) {
    EXPECT_EQ((versions.*detect)(), "not-detected") << "only white space is no answer either";
  }
}

TEST_F(ToolVersionProbeTest, CursorFallsBackToTheProgramInsideItsApplication) {
  const fs::path inside = temp / "cursor/resources/app/bin/cursor";
  write(inside, "#!/bin/sh\necho 1.7.2\n");
  fs::permissions(inside, fs::perms::owner_all);
  EXPECT_EQ(probe().detectCursorCLI(), "1.7.2");
  program("cursor", "printf '\\377'\n");
  EXPECT_EQ(probe().detectCursorCLI(), "1.7.2") << "output that is no UTF-8 counts as no answer";

  EXPECT_EQ(probe().detectCursorAppVersion(), "not-installed");
  write(temp / "cursor/resources/app/package.json", R"({"name": "cursor"})");
  EXPECT_EQ(probe().detectCursorAppVersion(), "?");
  write(temp / "cursor/resources/app/package.json", R"({"name": "cursor", "version": "1.7.2"})");
  EXPECT_EQ(probe().detectCursorAppVersion(), "1.7.2");
}

TEST_F(ToolVersionProbeTest, AProgramThatDoesNotFinishIsStoppedAndGivesNothing) {
  program("slow", "sleep 5\n");
  platform::ProcessResult late;
  late.timedOut = true;
  late.standardOutput.bytes = "1.0\n";
  const platform::testing::CannedProcessRunner canned(late);
  const ToolVersionProbe versions(resolver(), canned);
  EXPECT_EQ(versions.runShort(temp / "bin/slow", {"--version"}), std::nullopt);
  EXPECT_EQ(canned.lastRequest.timeoutSeconds, 2.0);
  EXPECT_EQ(canned.lastRequest.arguments, (std::vector<std::string>{(temp / "bin/slow").string(), "--version"}));
  EXPECT_EQ(versions.runShort(temp / "missing", {"--version"}), std::nullopt);
}

TEST_F(ToolVersionProbeTest, KimiCodeNamesItsNpmPackageThroughTheLinkFromTheBinFolder) {
  const fs::path package = temp / "npm/lib/node_modules/@moonshot-ai/kimi-code";
  write(package / "package.json", R"({"name": "@moonshot-ai/kimi-code", "version": "0.36.1"})");
  write(package / "bin/kimi", "#!/bin/sh\necho from-the-program\n");
  write(package / "bin/package.json", R"({"name": "other", "version": "9.9.9"})");
  fs::permissions(package / "bin/kimi", fs::perms::owner_all);
  fs::create_directories(temp / "bin");
  fs::create_symlink(package / "bin/kimi", temp / "bin/kimi");
  EXPECT_EQ(probe().detectKimiCode(), "0.36.1");

  write(package / "package.json", R"({"name": "@moonshot-ai/kimi-code", "version": ""})");
  EXPECT_EQ(probe().detectKimiCode(), "from-the-program");
}

TEST(AgentIntegrationCompatibilityTest, OnlyAVersionThatNeverNamesTheTestedOneNeedsReview) {
  const std::pair<const char*, bool> cases[] = {
      {"2.1.3 (Claude Code)", false}, {"v2.1.4", true}, {"2.1.3-beta.1", false}, {"not-detected", false},
      {"not-installed", false},       {"  ", false},    {"2.1.30", true},        {"x2.1.3", false},
  };
  for (const auto& [installed, review] : cases) {
    EXPECT_EQ(AgentIntegrationCompatibility::requiresReview(installed, "2.1.3"), review) << installed;
  }
  EXPECT_EQ(ToolVersionProbe::firstLine("\n\nfirst\nsecond"), "first");
  EXPECT_EQ(ToolVersionProbe::firstLine("\n\n"), "\n\n");
}

}  // namespace
}  // namespace tovix::agents

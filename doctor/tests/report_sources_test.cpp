#include <gtest/gtest.h>

#include <fstream>

#include "doctor/report_sources.h"
#include "platform/testing/temp_folder.h"

namespace tovix::doctor {
namespace {

namespace fs = std::filesystem;

class ReportSourcesTest : public ::testing::Test {
 protected:
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((home.path() / relative).parent_path());
    std::ofstream(home.path() / relative) << text;
  }
  ReportSources sources() const { return ReportSources(home.path(), home.path() / ".tovix-desktop"); }

  platform::testing::TempFolder home;
};

TEST_F(ReportSourcesTest, WithoutAClaudeFolderEverythingFallsBack) {
  EXPECT_FALSE(sources().settingsLocalExists());
  EXPECT_EQ(sources().settingsSize(), std::nullopt);
  EXPECT_EQ(sources().hooksConfig(), std::nullopt);
  EXPECT_TRUE(sources().recentClaudeHookLogs().empty());
  EXPECT_TRUE(sources().recentHookSenderLogs(100).empty());
  EXPECT_EQ(sources().hookToken(), "");
}

TEST_F(ReportSourcesTest, SettingsWithoutHooksStillHaveASize) {
  write(".claude/settings.json", R"({"model": "x"})");
  write(".claude/settings.local.json", "{}");
  EXPECT_EQ(sources().settingsSize(), 14u);
  EXPECT_EQ(sources().hooksConfig(), std::nullopt);
  EXPECT_TRUE(sources().settingsLocalExists());

  write(".claude/settings.json", "not json");
  EXPECT_EQ(sources().hooksConfig(), std::nullopt);
  write("dotfiles/claude.json", R"({"hooks": {"Stop": []}})");
  fs::remove(home.path() / ".claude/settings.json");
  fs::create_symlink(home.path() / "dotfiles/claude.json", home.path() / ".claude/settings.json");
  EXPECT_EQ(sources().hooksConfig(), nlohmann::json::parse(R"({"Stop": []})"));
}

TEST_F(ReportSourcesTest, ClaudeLogIsTheLatestLinkOrTheNewestTextFile) {
  write(".claude/debug/old.txt", "hook old\n");
  write(".claude/debug/new.txt", "hook new\nother\n");
  write(".claude/debug/notes.md", "hook notes\n");
  const auto debug = home.path() / ".claude/debug";
  fs::last_write_time(debug / "old.txt", fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::last_write_time(debug / "notes.md", fs::file_time_type::clock::now() + std::chrono::hours(2));
  EXPECT_EQ(sources().recentClaudeHookLogs(), std::vector<std::string>{"hook new"});

  fs::create_symlink("old.txt", debug / "latest");
  EXPECT_EQ(sources().recentClaudeHookLogs(), std::vector<std::string>{"hook old"});
}

TEST_F(ReportSourcesTest, ClaudeLogKeepsTheLast50HookLines) {
  std::string log;
  for (int i = 0; i < 80; ++i) log += "HOOK line " + std::to_string(i) + "\nunrelated\n";
  write(".claude/debug/run.txt", log);
  const auto lines = sources().recentClaudeHookLogs();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "HOOK line 30");
  EXPECT_EQ(lines.back(), "HOOK line 79");
}

TEST_F(ReportSourcesTest, HookSenderLogGivesItsLastNonBlankLinesTrimmed) {
  write(".tovix-desktop/hook-sender.log", "one\n  two  \n\nthree\r\n \n\n");
  write(".tovix-desktop/hook-token", "tok\n");
  EXPECT_EQ(sources().recentHookSenderLogs(2), (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(sources().recentHookSenderLogs(100), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(sources().hookToken(), "tok");
}

}  // namespace
}  // namespace tovix::doctor

#include "agents/transcript_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

TEST(TranscriptFilesTest, DefaultFoldersFollowTheAgentsEnvironment) {
  const platform::Paths paths("/home/u");
  const auto foldersWith = [&](std::map<std::string, std::string> environment) {
    return TranscriptFiles::defaultFolders(paths, [&](const std::string& name) -> std::optional<std::string> {
      const auto found = environment.find(name);
      if (found == environment.end()) return std::nullopt;
      return found->second;
    });
  };
  using Folders = std::vector<std::filesystem::path>;
  EXPECT_EQ(foldersWith({}), (Folders{"/home/u/.claude", "/home/u/.codex"}));
  EXPECT_EQ(foldersWith({{"CLAUDE_CONFIG_DIR", "/cfg/claude"}, {"CODEX_HOME", "relative"}}),
            (Folders{"/cfg/claude", "/home/u/.codex"}));
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(TranscriptFilesTest, ReadTailGivesAtMostTheLastBytes) {
  const platform::testing::TempFolder folder;
  const TranscriptFiles files({folder.path()});
  write(folder / "t.jsonl", "0123456789");
  EXPECT_EQ(files.readTail(folder / "t.jsonl", 4), "6789");
  EXPECT_EQ(files.readTail(folder / "t.jsonl", 64), "0123456789");
  write(folder / "empty.jsonl", "");
  EXPECT_EQ(files.readTail(folder / "empty.jsonl", 64), "");
}

TEST(TranscriptFilesTest, ReadTailRefusesFilesOutsideTheAgentFoldersAndNonRegularFiles) {
  const platform::testing::TempFolder folder;
  std::filesystem::create_directories(folder / "agent");
  const TranscriptFiles files({folder / "agent"});
  write(folder / "outside.jsonl", "x\n");
  write(folder / "agent" / "notes.txt", "x\n");
  ASSERT_EQ(::mkfifo((folder / "agent" / "pipe.jsonl").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "outside.jsonl", folder / "agent" / "link.jsonl");
  std::filesystem::create_directories(folder / "agent" / "folder.jsonl");

  for (const auto* name :
       {"../outside.jsonl", "notes.txt", "pipe.jsonl", "link.jsonl", "folder.jsonl", "missing.jsonl"}) {
    EXPECT_EQ(files.readTail(folder / "agent" / name, 64), std::nullopt) << name;
  }
}

TEST(TranscriptFilesTest, ReadWholeTakesFilesOfItsOwnExtensionUpToTheBound) {
  const platform::testing::TempFolder folder;
  const TranscriptFiles plans({folder.path()}, TranscriptFiles::kDefaultChunkBytes, ".md");
  write(folder / "plan.md", "plan");
  write(folder / "t.jsonl", "x\n");
  EXPECT_EQ(plans.readWhole(folder / "plan.md", 4), "plan");
  EXPECT_EQ(plans.readWhole(folder / "plan.md", 3), std::nullopt);
  EXPECT_EQ(plans.readWhole(folder / "t.jsonl", 64), std::nullopt);
  EXPECT_EQ(plans.readTail(folder / "plan.md", 2), "an");
}

}  // namespace
}  // namespace tovix::agents

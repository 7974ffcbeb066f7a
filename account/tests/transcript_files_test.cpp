#include "account/transcript_files.h"

#include <gtest/gtest.h>

#include <map>

namespace tovix::account {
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

}  // namespace
}  // namespace tovix::account

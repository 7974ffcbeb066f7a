#include "agents/sessions/agent_process_detector.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

void fakeProcess(const std::filesystem::path& folder, const char* exe, const std::string& cmdline) {
  std::filesystem::create_directories(folder);
  if (exe) std::filesystem::create_symlink(exe, folder / "exe");
  std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
}

TEST(AgentProcessDetectorTest, NamesComeFromExecutablesAndFirstArguments) {
  const platform::testing::TempFolder proc;
  fakeProcess(proc / "12", "/opt/Cursor/Cursor", std::string("Cursor\0--no-sandbox\0", 20));
  fakeProcess(proc / "40", "/usr/local/bin/claude (deleted)", std::string("/usr/bin/node\0cli.js\0", 21));
  fakeProcess(proc / "41", nullptr, std::string("codex\0", 6));
  fakeProcess(proc / "42", nullptr, "");  // a kernel thread: no command line
  fakeProcess(proc / "self", "/usr/bin/hermes", "hermes");
  std::filesystem::create_directories(proc / "43");  // ended while being read

  EXPECT_EQ(AgentProcessDetector(proc.path()).runningProcessNames(),
            (std::set<std::string>{"claude", "codex", "cursor", "node"}));
}

TEST(AgentProcessDetectorTest, AnUnreadableProcessListIsNoAnswer) {
  const platform::testing::TempFolder folder;
  EXPECT_EQ(AgentProcessDetector(folder / "missing").runningProcessNames(), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents

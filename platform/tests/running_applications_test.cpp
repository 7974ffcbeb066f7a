#include "platform/running_applications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::platform {
namespace {

TEST(RunningApplicationsTest, NamesTheApplicationByItsExecutable) {
  testing::TempFolder proc;
  std::filesystem::create_directories(proc / "10");
  std::filesystem::create_symlink("/usr/bin/kitty", proc / "10" / "exe");
  std::filesystem::create_directories(proc / "11");
  std::filesystem::create_symlink("/opt/term/wezterm-gui (deleted)", proc / "11" / "exe");
  std::filesystem::create_directories(proc / "12");
  std::ofstream(proc / "12" / "comm") << "xterm\n";
  std::filesystem::create_directories(proc / "13");

  const RunningApplications applications(proc.path());
  EXPECT_EQ(applications.bundleIdentifier(10), "kitty");
  EXPECT_EQ(applications.bundleIdentifier(11), "wezterm-gui");
  EXPECT_EQ(applications.bundleIdentifier(12), "xterm") << "another user's process: its short name";
  EXPECT_EQ(applications.bundleIdentifier(13), std::nullopt);
  EXPECT_EQ(applications.bundleIdentifier(99), std::nullopt);
  EXPECT_EQ(applications.bundleIdentifier(0), std::nullopt);
  EXPECT_EQ(applications.bundleIdentifier(-1), std::nullopt);
}

}  // namespace
}  // namespace tovix::platform

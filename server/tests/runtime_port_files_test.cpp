#include "server/runtime_port_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::server {
namespace {

class RuntimePortFilesTest : public ::testing::Test {
 protected:
  void put(const char* name, const std::string& text) {
    std::filesystem::create_directories(home.path());
    std::ofstream(home / name) << text;
  }
  bool exists(const char* name) const { return std::filesystem::exists(home / name); }

  platform::testing::TempFolder home;
  RuntimePortFiles ours{home.path(), 100};
  RuntimePortFiles theirs{home.path(), 200};
};

TEST_F(RuntimePortFilesTest, WritesPortAndOwnerAsBareDigits) {
  ASSERT_TRUE(ours.write(45833));
  std::ifstream port(home / "port"), owner(home / "port-owner");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(port), {}), "45833");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(owner), {}), "100");
}

TEST_F(RuntimePortFilesTest, ReadsOnlyWholePortNumbers) {
  const std::pair<std::string, std::optional<std::uint16_t>> cases[] = {
      {"45832", 45832}, {"45832\n", 45832}, {"  45832 ", 45832}, {"0", 0}, {"65535", 65535},
      {"70000", std::nullopt}, {"-5", std::nullopt}, {"45832x", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    put("port", text);
    EXPECT_EQ(ours.readPort(), expected) << "'" << text << "'";
  }
  std::filesystem::remove(home / "port");
  EXPECT_EQ(ours.readPort(), std::nullopt);
}

TEST_F(RuntimePortFilesTest, AProcessRemovesOnlyItsOwnFiles) {
  theirs.write(45840);
  ours.removeIfOwned();
  EXPECT_TRUE(exists("port")) << "another copy's files stay";
  put("port-owner", "200\n");
  theirs.removeIfOwned();
  EXPECT_FALSE(exists("port"));
  EXPECT_FALSE(exists("port-owner"));
}

TEST_F(RuntimePortFilesTest, AFolderThatCannotBeMadeIsReportedNotFatal) {
  put("blocker", "a file where the folder should be");
  RuntimePortFiles blocked(home / "blocker", 100);
  EXPECT_FALSE(blocked.write(45832));
}

}  // namespace
}  // namespace tovix::server

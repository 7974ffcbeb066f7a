#include "agents/installers/settings_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

class SettingsFileWriterTest : public ::testing::Test {
 protected:
  platform::testing::TempFolder temp;
  SettingsFileWriter writer;
};

TEST_F(SettingsFileWriterTest, WritesThroughASymbolicLinkKeepingModeAndBackingUpTheOldContent) {
  const fs::path target = temp / "real" / "settings.json";
  fs::create_directories(target.parent_path());
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0600);
  const fs::path link = temp / "settings.json";
  fs::create_symlink(target, link);

  EXPECT_TRUE(writer.update(link, [](const auto& current) {
    EXPECT_EQ(current, "old");
    return std::optional<std::string>("new");
  }));

  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(platform::testing::fileText(target), "new");
  EXPECT_EQ(platform::testing::fileMode(target), 0600u);
  EXPECT_EQ(platform::testing::fileText(temp / "settings.json.tovix-bak"), "old");
}

TEST_F(SettingsFileWriterTest, SameContentOrNoAnswerWritesNothing) {
  const fs::path path = temp / "config.toml";
  EXPECT_FALSE(writer.update(path, [](const auto& current) {
    EXPECT_FALSE(current) << "a missing file reads as nothing";
    return std::optional<std::string>();
  }));
  EXPECT_FALSE(fs::exists(path));

  EXPECT_TRUE(writer.update(temp / "new" / "config.toml", [](const auto&) { return std::optional<std::string>("a"); },
                            0600));
  EXPECT_EQ(platform::testing::fileMode(temp / "new" / "config.toml"), 0600u) << "a new file takes the mode asked for";
  EXPECT_FALSE(fs::exists(temp / "new" / "config.toml.tovix-bak")) << "nothing to back up";
  EXPECT_FALSE(writer.update(temp / "new" / "config.toml", [](const auto& current) { return current; }));
}

TEST_F(SettingsFileWriterTest, AFileThatCannotBeReadFailsTheUpdate) {
  fs::create_directories(temp / "folder.json");
  EXPECT_THROW(writer.update(temp / "folder.json", [](const auto& current) { return current; }), std::system_error);
}

TEST_F(SettingsFileWriterTest, APrivateWriteLeavesTheFileOwnerOnlyWhateverItWasBefore) {
  const fs::path path = temp / "secret" / "token";
  SettingsFileWriter::writePrivate(path, "one\n");
  EXPECT_EQ(platform::testing::fileMode(path), 0600u);
  ::chmod(path.c_str(), 0644);
  SettingsFileWriter::writePrivate(path, "two\n");
  EXPECT_EQ(platform::testing::fileMode(path), 0600u);
  EXPECT_EQ(platform::testing::fileText(path), "two\n");
}

TEST_F(SettingsFileWriterTest, ReadingTextTellsWhyThereIsNone) {
  std::ofstream(temp / "text") << "plugins: [tovix]\n";
  std::ofstream(temp / "binary") << "\xff\xfe";
  fs::create_directories(temp / "folder");
  const std::vector<std::pair<fs::path, std::errc>> unreadable{
      {temp / "missing", std::errc::no_such_file_or_directory},
      {temp / "binary", std::errc::illegal_byte_sequence},
      {temp / "folder", std::errc::invalid_argument}};
  std::error_code error;
  EXPECT_EQ(SettingsFileWriter::readText(temp / "text", error), "plugins: [tovix]\n");
  EXPECT_FALSE(error);
  for (const auto& [path, why] : unreadable) {
    EXPECT_EQ(SettingsFileWriter::readText(path, error), std::nullopt) << path;
    EXPECT_EQ(error, why) << path;
  }
}

TEST_F(SettingsFileWriterTest, ConcurrentUpdatesNeverLoseAChange) {
  const fs::path path = temp / "count";
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i)
    threads.emplace_back([&] {
      writer.update(path, [](const auto& current) {
        return std::optional<std::string>(std::to_string(current ? std::stoi(*current) + 1 : 1));
      });
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(platform::testing::fileText(path), "20");
}

}  // namespace
}  // namespace tovix::agents

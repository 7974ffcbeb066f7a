#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/testing/temp_folder.h"

namespace tovix::platform {
namespace {

using testing::TempFolder;

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info{};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

std::string read(const std::filesystem::path& path) {
  std::error_code error;
  auto data = readFile(path, 64 << 20, error);
  EXPECT_FALSE(error) << error.message();
  return data.value_or("");
}

TEST(AtomicWrite, ReadersSeeTheOldOrTheNewFileNeverHalfOfOne) {
  TempFolder folder;
  const auto path = folder / "state.json";
  const std::string a(1 << 20, 'a');
  const std::string b(1 << 20, 'b');
  ASSERT_FALSE(writeFileAtomically(path, a));
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 30; ++i) ASSERT_FALSE(writeFileAtomically(path, i % 2 ? a : b));
    done = true;
  });
  int reads = 0;
  while (!done) {
    const auto seen = read(path);
    ASSERT_TRUE(seen == a || seen == b) << "saw " << seen.size() << " bytes";
    ++reads;
  }
  writer.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "temporary files left";
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNoTemporaryFile) {
  TempFolder folder;
  const auto path = folder / "taken";
  std::filesystem::create_directory(path);  // rename over a folder fails
  EXPECT_TRUE(writeFileAtomically(path, "new"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicWrite, AppliesModeAndCreatesAPrivateFolder) {
  TempFolder folder;
  const auto path = folder / "tovix" / "nested" / "token";
  ASSERT_FALSE(writeFileAtomically(path, "secret", {.mode = 0600, .createPrivateFolder = true}));
  EXPECT_EQ(read(path), "secret");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(path.parent_path()), 0700u);
}

TEST(PrivateFolder, TightensAnExistingFolder) {
  TempFolder folder;
  const auto path = folder / "home";
  std::filesystem::create_directory(path);
  ::chmod(path.c_str(), 0755);
  ASSERT_FALSE(createPrivateFolder(path));
  EXPECT_EQ(modeOf(path), 0700u);
  std::ofstream(folder / "file") << "x";
  EXPECT_EQ(createPrivateFolder(folder / "file"), std::make_error_code(std::errc::not_a_directory));
}

TEST(ReadFile, RefusesWhatIsNotASmallRegularFile) {
  TempFolder folder;
  std::ofstream(folder / "big") << std::string(100, 'x');
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "big", folder / "link");

  struct Case {
    const char* name;
    std::size_t cap;
    std::errc expected;
  };
  for (const Case& c :
       {Case{"big", 99, std::errc::file_too_large}, Case{"fifo", 100, std::errc::invalid_argument},
        Case{"link", 100, std::errc::invalid_argument}, Case{"missing", 100, std::errc::no_such_file_or_directory},
        Case{".", 100, std::errc::invalid_argument}}) {
    std::error_code error;
    EXPECT_FALSE(readFile(folder / c.name, c.cap, error)) << c.name;
    EXPECT_EQ(error, std::make_error_code(c.expected)) << c.name;
  }
  std::error_code error;
  EXPECT_EQ(readFile(folder / "big", 100, error)->size(), 100u);
}

TEST(FileLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  std::error_code error;
  auto first = FileLock::acquire(folder / "lock", false, error);
  ASSERT_TRUE(first) << error.message();
  EXPECT_FALSE(FileLock::acquire(folder / "lock", false, error));
  EXPECT_EQ(error, std::make_error_code(std::errc::operation_would_block));
  first.reset();
  EXPECT_TRUE(FileLock::acquire(folder / "lock", false, error));
}

}  // namespace
}  // namespace tovix::platform

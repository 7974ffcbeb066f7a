#include "player/download_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"

namespace tovix::player {
namespace {

namespace fs = std::filesystem;

struct DownloadFolderTest : ::testing::Test {
  platform::testing::TempFolder temp;
  fs::path root = DownloadFolder::rootIn(platform::Paths(temp.path()).setCacheHome(temp / "cache"));

  static struct stat statOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
  }
};

TEST_F(DownloadFolderTest, RootIsAPrivateFolderOfTheUsersCache) {
  EXPECT_EQ(root, temp / "cache" / "tovix-desktop" / "TovixPlayer");
  fs::create_directories(root);
  fs::permissions(root, fs::perms(0755));

  const auto folder = DownloadFolder::claim(root);
  ASSERT_TRUE(folder);
  EXPECT_EQ(statOf(root).st_mode & 07777, 0700u) << "an existing root is made private";
  EXPECT_EQ(statOf(root).st_uid, ::geteuid());
  EXPECT_EQ(folder->path().parent_path(), root);
  EXPECT_EQ(statOf(folder->path()).st_mode & 07777, 0700u);
  EXPECT_EQ(statOf(root / (folder->path().filename().string() + ".lock")).st_mode & 07777, 0600u);
}

TEST_F(DownloadFolderTest, RefusesARootThatIsNotTheUsersOwnFolder) {
  fs::create_directories(temp / "elsewhere");
  fs::create_directories(root.parent_path());
  fs::create_directory_symlink(temp / "elsewhere", root);
  platform::ManualLoop background;
  EXPECT_FALSE(DownloadFolder::claimAndSweep(root, background)) << "a symbolic link";
  EXPECT_FALSE(background.hasPending()) << "no sweep through a refused root";
  EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));

  fs::remove(root);
  std::ofstream(root) << "x";
  EXPECT_FALSE(DownloadFolder::claim(root)) << "a file";

  if (::geteuid() == 0) {
    fs::remove(root);
    fs::create_directory(root);
    ASSERT_EQ(::chown(root.c_str(), 4242, 4242), 0);
    EXPECT_FALSE(DownloadFolder::claim(root)) << "another user's folder";
  }
}

TEST_F(DownloadFolderTest, SweepKeepsLiveOwnersAndRemovesTheRest) {
  platform::ManualLoop background;
  auto first = DownloadFolder::claimAndSweep(root, background);
  const auto second = DownloadFolder::claim(root);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->path(), second->path());
  std::ofstream(first->path() / "clip.mp4") << "x";

  // Strays without a lock file, and links that lead out of the root.
  fs::create_directories(temp / "outside" / "keep");
  std::ofstream(temp / "outside" / "keep" / "file") << "x";
  fs::create_directories(root / "stray-folder");
  std::ofstream(root / "stray-file") << "x";
  fs::create_directory_symlink(temp / "outside", root / "stray-link");
  fs::create_directory_symlink(temp / "outside" / "keep", first->path() / "link");
  fs::create_symlink(temp / "outside" / "keep" / "file", root / "linked.lock");

  EXPECT_EQ(background.runPending(), 1u);
  EXPECT_TRUE(fs::exists(first->path() / "clip.mp4")) << "live owners keep their folders";
  EXPECT_TRUE(fs::exists(second->path()));
  for (const char* name : {"stray-folder", "stray-file", "stray-link", "linked.lock"}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / name))) << name;
  }

  const fs::path gone = first->path();
  first.reset();
  DownloadFolder::sweep(root);
  EXPECT_FALSE(fs::exists(fs::symlink_status(gone)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(gone.string() + ".lock")));
  EXPECT_TRUE(fs::exists(second->path()));
  EXPECT_TRUE(fs::exists(temp / "outside" / "keep" / "file")) << "the sweep never follows a link";
}

}  // namespace
}  // namespace tovix::player

#include "agents/installers/local_binary_resolver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

class LocalBinaryResolverTest : public ::testing::Test {
 protected:
  fs::path program(const fs::path& folder, bool executable = true) {
    fs::create_directories(folder);
    const fs::path path = folder / kName;
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }

  static constexpr const char* kName = "tovix-probe-program";
  platform::testing::TempFolder temp;
};

TEST_F(LocalBinaryResolverTest, SearchesExplicitPathsThenPathThenTheHomeFolder) {
  const fs::path first = temp / "first";
  const fs::path second = temp / "second";
  program(second);
  const fs::path inFirst = program(first);
  const std::string path = ":" + second.string() + "::" + first.string() + ":" + second.string();

  const LocalBinaryResolver resolver(path, temp / "home");
  EXPECT_EQ(resolver.resolve(kName, {}), second / kName) << "PATH order wins, empty entries skipped";
  EXPECT_EQ(resolver.resolve(kName, {inFirst}), inFirst);

  const fs::path notExecutable = program(temp / "plain", false);
  fs::create_directories(temp / "folder" / kName);
  EXPECT_EQ(resolver.resolve(kName, {notExecutable, temp / "folder" / kName, temp / "missing"}), second / kName);

  const LocalBinaryResolver fromHome(std::nullopt, temp / "home");
  EXPECT_EQ(fromHome.resolve(kName, {}), std::nullopt);
  program(temp / "home" / ".local" / "bin");
  EXPECT_EQ(fromHome.resolve(kName, {}), temp / "home" / ".local" / "bin" / kName);
}

TEST_F(LocalBinaryResolverTest, RelativePathEntriesAreNeverSearched) {
  const fs::path current = fs::current_path();
  fs::current_path(temp.path());
  program(temp / "bin");
  program(temp.path());
  const LocalBinaryResolver resolver("bin:.:./bin", temp / "home");
  const auto found = resolver.resolve(kName, {});
  fs::current_path(current);
  EXPECT_EQ(found, std::nullopt);
}

TEST_F(LocalBinaryResolverTest, AFolderNamedLikeTheProgramIsNotAProgram) {
  fs::create_directories(temp / "bin" / kName);
  EXPECT_EQ(LocalBinaryResolver((temp / "bin").string(), temp / "home").resolve(kName, {}), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents

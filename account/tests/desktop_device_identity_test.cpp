#include "account/desktop_device_identity.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "platform/uuid.h"

namespace tovix::account {
namespace {

using testing::readText;
using testing::writeText;

constexpr const char* kLower = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kUpper = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";

class DesktopDeviceIdentityTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  DesktopDeviceIdentityTest() : standard(platform::Defaults::standard(paths, clock)) {}

  std::filesystem::path folder() const { return paths.tovixHome(); }
  std::filesystem::path primary() const { return folder() / "desktop-device-id"; }
  std::string load() { return DesktopDeviceIdentity(paths, *standard).id(); }

  std::unique_ptr<platform::Defaults> standard;
};

TEST_F(DesktopDeviceIdentityTest, FirstRunCreatesAPrivateFileAndDefaultsCopyThatLaterRunsReuse) {
  const auto id = load();

  EXPECT_TRUE(platform::Uuid::parse(id));
  EXPECT_EQ(id, platform::Uuid::parse(id)->text()) << "upper case";
  EXPECT_EQ(readText(primary()), id);
  struct stat info {};
  ASSERT_EQ(::stat(primary().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(standard->string(DesktopDeviceIdentity::kDefaultsKey), id);

  standard->remove(DesktopDeviceIdentity::kDefaultsKey);
  EXPECT_EQ(load(), id);
  EXPECT_FALSE(standard->object(DesktopDeviceIdentity::kDefaultsKey)) << "a valid file writes nothing";
}

TEST_F(DesktopDeviceIdentityTest, ValidPrimaryFileIsKeptAsItStands) {
  writeText(primary(), std::string(kLower) + "\n");
  EXPECT_EQ(load(), kLower);
  EXPECT_EQ(readText(primary()), std::string(kLower) + "\n");
}

TEST_F(DesktopDeviceIdentityTest, SourcesInOrderWhenThePrimaryFileIsMissingOrInvalid) {
  struct Case {
    const char* primary;
    const char* analytics;
    std::string defaults;
    std::string expected;
  };
  const Case cases[] = {
      {"not a uuid", kUpper, kLower, kUpper},
      {nullptr, "garbage", std::string("  ") + kLower + " ", kLower},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder());
    if (c.primary) writeText(primary(), c.primary);
    writeText(folder() / "device-id", c.analytics);
    standard->set(DesktopDeviceIdentity::kDefaultsKey, c.defaults);

    EXPECT_EQ(load(), c.expected);
    EXPECT_EQ(readText(primary()), c.expected);
    EXPECT_EQ(standard->string(DesktopDeviceIdentity::kDefaultsKey), c.expected);
    EXPECT_EQ(readText(folder() / "device-id"), c.analytics) << "the analytics file is only read";
  }
}

TEST_F(DesktopDeviceIdentityTest, UnwritableFolderKeepsTheIdentifierInTheDefaults) {
  writeText(folder(), "a file where the folder should be");
  const auto id = load();
  EXPECT_FALSE(std::filesystem::is_directory(folder()));
  EXPECT_EQ(standard->string(DesktopDeviceIdentity::kDefaultsKey), id);
  EXPECT_EQ(load(), id);
}

}  // namespace
}  // namespace tovix::account

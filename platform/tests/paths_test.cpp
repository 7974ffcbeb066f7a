#include "platform/paths.h"

#include <gtest/gtest.h>

#include <map>

namespace tovix::platform {
namespace {

using Environment = std::map<std::string, std::string>;

Paths::EnvironmentLookup lookupIn(const Environment& environment) {
  return [environment](const std::string& name) -> std::optional<std::string> {
    auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

TEST(Paths, XdgBaseFoldersFollowTheVariablesOnlyWhenAbsolute) {
  struct Case {
    const char* what;
    Environment environment;
    const char* data;
    const char* config;
    const char* cache;
  };
  const Case cases[] = {
      {"unset", {{"HOME", "/home/u"}}, "/home/u/.local/share", "/home/u/.config", "/home/u/.cache"},
      {"set",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_CACHE_HOME", "/k"}},
       "/d",
       "/c",
       "/k"},
      {"empty",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}},
       "/home/u/.local/share",
       "/home/u/.config",
       "/home/u/.cache"},
      {"relative",
       {{"HOME", "/home/u"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./c"}, {"XDG_CACHE_HOME", "~/k"}},
       "/home/u/.local/share",
       "/home/u/.config",
       "/home/u/.cache"},
      {"mixed", {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/etc/u"}}, "/home/u/.local/share", "/etc/u",
       "/home/u/.cache"},
  };
  for (const auto& c : cases) {
    const auto paths = Paths::fromEnvironment(lookupIn(c.environment));
    ASSERT_TRUE(paths) << c.what;
    EXPECT_EQ(paths->home(), "/home/u") << c.what;
    EXPECT_EQ(paths->tovixHome(), "/home/u/.tovix-desktop") << c.what;
    EXPECT_EQ(paths->dataHome(), c.data) << c.what;
    EXPECT_EQ(paths->configHome(), c.config) << c.what;
    EXPECT_EQ(paths->cacheHome(), c.cache) << c.what;
    EXPECT_EQ(paths->appDataFolder(), std::filesystem::path(c.data) / "tovix-desktop") << c.what;
    EXPECT_EQ(paths->appConfigFolder(), std::filesystem::path(c.config) / "tovix-desktop") << c.what;
    EXPECT_EQ(paths->appCacheFolder(), std::filesystem::path(c.cache) / "tovix-desktop") << c.what;
  }
}

TEST(Paths, AHomeMustBeAbsolute) {
  EXPECT_FALSE(Paths::fromEnvironment(lookupIn({})));
  EXPECT_FALSE(Paths::fromEnvironment(lookupIn({{"HOME", ""}})));
  EXPECT_FALSE(Paths::fromEnvironment(lookupIn({{"HOME", "home/u"}, {"XDG_CONFIG_HOME", "/c"}})));
}

TEST(Paths, OverridesMoveTheProgramFoldersWithTheirBase) {
  Paths paths("/tmp/t/home");
  paths.setConfigHome("/tmp/t/config").setTovixHome("/tmp/t/tovix");
  EXPECT_EQ(paths.appConfigFolder(), "/tmp/t/config/tovix-desktop");
  EXPECT_EQ(paths.tovixHome(), "/tmp/t/tovix");
  EXPECT_EQ(paths.appDataFolder(), "/tmp/t/home/.local/share/tovix-desktop");
}

}  // namespace
}  // namespace tovix::platform

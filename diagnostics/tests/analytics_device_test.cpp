#include "diagnostics/analytics_device.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace tovix::diagnostics {
namespace {

TEST(AnalyticsDevice, NamesThisMachineAndTheLocaleOfTheEnvironment) {
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  const auto device = AnalyticsDevice::current("1.4.0", "140", {});
  EXPECT_EQ(device.arch, names.machine);
  EXPECT_EQ(device.osVersion, std::string(names.sysname) + " " + names.release);
  EXPECT_TRUE(std::string(names.release).starts_with(device.osMajor + ".")) << device.osMajor;
  EXPECT_EQ(device.osMajor.find('.'), device.osMajor.rfind('.'));
  EXPECT_EQ(device.appVersion, "1.4.0");
  EXPECT_EQ(device.buildNumber, "140");

  struct Case {
    std::map<std::string, std::string> environment;
    std::string locale;
  };
  const Case cases[] = {
      {{}, "en_US_POSIX"},
      {{{"LANG", "C.UTF-8"}}, "en_US_POSIX"},
      {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR@euro"}}, "fr_FR"},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "nl_NL.UTF-8"}}, "nl_NL"},
      {{{"LC_ALL", ""}, {"LANG", "sv_SE"}}, "sv_SE"},
  };
  for (const auto& [environment, locale] : cases) {
    EXPECT_EQ(AnalyticsDevice::current("", "", environment).locale, locale);
  }
  const auto unnamed = AnalyticsDevice::current("", "unknown", {});
  EXPECT_EQ(unnamed.appVersion, "unknown");
  EXPECT_EQ(unnamed.buildNumber, "?");
}

}  // namespace
}  // namespace tovix::diagnostics

#include "apps/builtin/defaults_switch.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

TEST(DefaultsSwitchTest, OnlyAStoredTrueTurnsTheSwitchOnAndEveryCallReadsAnew) {
  platform::testing::TempFolder folder;
  platform::ManualClock clock;
  platform::Defaults defaults(folder.path() / "defaults.json", clock);
  const auto isOn = defaultsSwitch(defaults, "mascotContinuousGrabHapticsEnabled");
  EXPECT_FALSE(isOn());
  struct Case {
    platform::DefaultsValue value;
    bool on;
  };
  for (const auto& [value, on] : {Case{true, true}, Case{false, false}, Case{std::int64_t{1}, false},
                                  Case{std::string("true"), false}}) {
    defaults.set("mascotContinuousGrabHapticsEnabled", value);
    EXPECT_EQ(isOn(), on);
  }
}

}  // namespace
}  // namespace tovix::apps

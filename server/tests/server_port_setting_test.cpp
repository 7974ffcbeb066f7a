#include "server/server_port_setting.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::server {
namespace {

TEST(ServerPortSetting, FollowsTheStoredSetting) {
  struct Case {
    std::optional<platform::DefaultsValue> stored;
    std::uint16_t port;
    std::optional<platform::DefaultsValue> storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, 45832, std::nullopt},
      {45900, 45900, 45900},
      {1, 1, 1},
      {65535, 65535, 65535},
      {49152, 45832, 45832},
      {0, 45832, 0},
      {-1, 45832, -1},
      {65536, 45832, 65536},
      {70000, 45832, 70000},
      {46000.9, 46000, 46000.9},
  };
  for (const auto& [stored, port, storedAfter] : cases) {
    platform::testing::TempFolder folder;
    platform::ManualClock clock;
    platform::Defaults defaults(folder / "app.json", clock);
    if (stored) defaults.set(kServerPortKey, *stored);

    EXPECT_EQ(configuredServerPort(defaults), port)
        << "stored " << (stored ? platform::encodeDefaultsValue(*stored).dump() : "nothing");
    EXPECT_EQ(defaults.object(kServerPortKey), storedAfter) << "port " << port;
  }
}

}  // namespace
}  // namespace tovix::server

#include "dashboard/constants/constants.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "diagnostics/analytics_service.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/files.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"

namespace tovix::dashboard {
namespace {

class ConstantsLink : public ::testing::Test {
 protected:
  // Starts analytics on a device-id file that holds `id`.
  void startAnalyticsWithDeviceId(const std::string& id) {
    platform::writeFileAtomically(paths.tovixHome() / "device-id", id, {.mode = 0600, .createPrivateFolder = true});
    analytics.start();
    ASSERT_EQ(analytics.deviceId(), id);
  }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop;
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()}};
};

TEST_F(ConstantsLink, WithoutADeviceIdIsTheOriginAndPath) {
  EXPECT_EQ(Constants::tovixLink("/mascots", analytics), "https://tovix.app/mascots");
  EXPECT_EQ(Constants::tovixLink("/mascots?open=canvas", analytics), "https://tovix.app/mascots?open=canvas");
}

TEST_F(ConstantsLink, AddsTheDeviceIdAsOneMoreQueryItem) {
  startAnalyticsWithDeviceId("5C3B1F0E-8D2A-4E7B-9C11-0A6F2D4E8B90");
  EXPECT_EQ(Constants::tovixLink("/mascots", analytics),
            "https://tovix.app/mascots?desktop_device=5C3B1F0E-8D2A-4E7B-9C11-0A6F2D4E8B90");
  EXPECT_EQ(Constants::tovixLink("/mascots?open=canvas", analytics),
            "https://tovix.app/mascots?open=canvas&desktop_device=5C3B1F0E-8D2A-4E7B-9C11-0A6F2D4E8B90");
}

TEST_F(ConstantsLink, PercentEncodesAnIdThatIsNotPlainText) {
  startAnalyticsWithDeviceId("a b&c=d#e?f/g%h+i~j_k.l-m\xc3\xa9");
  EXPECT_EQ(Constants::tovixLink("/mascots", analytics),
            "https://tovix.app/mascots?desktop_device=a%20b%26c%3Dd%23e%3Ff%2Fg%25h%2Bi~j_k.l-m%C3%A9");
}

}  // namespace
}  // namespace tovix::dashboard

#include "diagnostics/analytics_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/tests/analytics_service_fixture.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

using Names = std::vector<std::string>;

TEST_F(AnalyticsServiceTest, TrackBeforeStartStartsAndSetsTheClientUpFirst) {
  analytics.track(AnalyticsEvent::appLaunched, {{"extra", 1}});

  EXPECT_TRUE(analytics.started());
  ASSERT_TRUE(platform::Uuid::parse(analytics.deviceId()));
  EXPECT_EQ(sink.calls, (Names{"setUp", "capture desktop_app_launched"}));
  EXPECT_EQ(sink.distinctId(), analytics.deviceId());
  EXPECT_EQ(sink.registered, base());
  auto expected = base();
  expected["extra"] = 1;
  EXPECT_EQ(sink.captures[0].properties, expected);
}

TEST_F(AnalyticsServiceTest, CallerPropertiesOverrideTheCommonOnes) {
  analytics.track(AnalyticsEvent::appLaunched, {{"device_id", "override"}, {"extra", 1}});
  analytics.track(AnalyticsEvent::appLaunched);
  ASSERT_EQ(sink.captures.size(), 2u);
  EXPECT_EQ(sink.captures[0].properties["device_id"], "override");
  EXPECT_EQ(sink.captures[0].properties["device"], "linux_desktop");
  EXPECT_EQ(sink.captures[1].properties, base());
}

TEST_F(AnalyticsServiceTest, WithTheOptInOffNothingIsSetUpOrSent) {
  defaults.set("analytics_enabled", false);
  analytics.track(AnalyticsEvent::agentEvent);
  analytics.track(AnalyticsEvent::permissionApproved);
  analytics.linkUser("u-1", "a@example.com", "A");
  analytics.unlinkUser();

  EXPECT_TRUE(sink.calls.empty());
  EXPECT_TRUE(sink.identifies.empty());
  EXPECT_FALSE(defaults.string(AnalyticsService::lastDailyProductActiveKey));
  EXPECT_FALSE(defaults.string(AnalyticsService::lastSeenVersionKey));
  loop.advance(3 * AnalyticsService::heartbeatInterval);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(AnalyticsServiceTest, TurningOnAfterAnOffStartDoesWhatStartWould) {
  defaults.set("analytics_enabled", false);
  defaults.set(AnalyticsService::lastSeenVersionKey, "1.3.0");
  analytics.start();
  ASSERT_TRUE(sink.calls.empty());

  analytics.setEnabled(true, false);
  EXPECT_EQ(sink.calls, (Names{"setUp", "capture desktop_update_installed", "optIn"}));
  EXPECT_EQ(sink.registered, base());
  EXPECT_EQ(defaults.string(AnalyticsService::lastSeenVersionKey), "1.4.0");
  loop.runPending();
  EXPECT_EQ(loop.activeTimers(), 1u);

  analytics.setEnabled(true, true);
  EXPECT_EQ(sink.eventNames(), (Names{"desktop_update_installed", "desktop_analytics_opted_in"}));
  loop.runPending();
  EXPECT_EQ(loop.activeTimers(), 1u);
}

TEST_F(AnalyticsServiceTest, TurningOffSendsTheOptOutFirstThenSendsNothing) {
  analytics.start();
  analytics.setEnabled(false, true);
  analytics.track(AnalyticsEvent::appLaunched);
  analytics.captureOperationalError({"E", "m"}, "op", {}, kMorning);

  EXPECT_EQ(sink.calls, (Names{"setUp", "capture desktop_analytics_opted_out", "flush", "optOut"}));
  EXPECT_EQ(sink.captures[0].properties, base());
  EXPECT_FALSE(defaults.boolValue("analytics_enabled"));

  // Without telling, turning off only opts out.
  sink.calls.clear();
  analytics.setEnabled(true, false);
  analytics.setEnabled(false, false);
  EXPECT_EQ(sink.calls, (Names{"optIn", "optOut"}));
}

TEST_F(AnalyticsServiceTest, ReportsANewVersionOncePerChange) {
  struct Launch {
    std::optional<std::string> stored;
    std::string version;
    bool reported;
  };
  const Launch launches[] = {{std::nullopt, "1.4.0", false}, {"1.4.0", "1.4.0", false}, {"1.3.9", "1.4.0", true}};
  for (const auto& [stored, version, reported] : launches) {
    if (stored)
      defaults.set(AnalyticsService::lastSeenVersionKey, *stored);
    else
      defaults.remove(AnalyticsService::lastSeenVersionKey);
    testing::RecordingAnalyticsSink launchSink;
    device.appVersion = version;
    AnalyticsService service(dependencies(launchSink));
    service.start();
    const auto updates = launchSink.propertiesOf("desktop_update_installed");
    ASSERT_EQ(updates.size(), reported ? 1u : 0u) << stored.value_or("<none>");
    if (reported) {
      EXPECT_EQ(updates[0]["from_version"], *stored);
      EXPECT_EQ(updates[0]["to_version"], version);
    }
    EXPECT_EQ(defaults.string(AnalyticsService::lastSeenVersionKey), version);
  }
}

TEST_F(AnalyticsServiceTest, LinkedUserOwnsTheEventsAndIsIdentifiedWithTheDevice) {
  analytics.start();
  analytics.linkUser("user-a", "", "Ann");
  analytics.track(AnalyticsEvent::signedIn);

  // The anonymous distinct id was the device id, so the link resets first.
  EXPECT_EQ(sink.calls, (Names{"setUp", "reset", "capture desktop_signed_in"}));
  auto identity = base();
  identity["user_id"] = "user-a";
  EXPECT_EQ(sink.registered, identity);
  EXPECT_EQ(sink.captures[0].properties, identity);
  ASSERT_EQ(sink.identifies.size(), 1u);
  EXPECT_EQ(sink.identifies[0].distinctId, "user-a");
  EXPECT_EQ(sink.identifies[0].personProperties, (AnalyticsProperties{{"device", "linux_desktop"},
                                                                      {"device_id", analytics.deviceId()},
                                                                      {"app_version", "1.4.0"},
                                                                      {"build_number", "140"},
                                                                      {"os_version", "Linux 6.1.0-18-amd64"},
                                                                      {"os_major", "6.1"},
                                                                      {"locale", "en_GB"},
                                                                      {"arch", "aarch64"},
                                                                      {"user_id", "user-a"},
                                                                      {"paired_at", "2025-03-14T10:00:00Z"},
                                                                      {"name", "Ann"}}));

  sink.calls.clear();
  analytics.linkUser("user-a", "ann@example.com", std::nullopt);
  EXPECT_EQ(sink.calls, Names{});
  EXPECT_EQ(sink.identifies.back().personProperties["email"], "ann@example.com");
  EXPECT_FALSE(sink.identifies.back().personProperties.contains("name"));
  analytics.linkUser("user-b", std::nullopt, std::nullopt);
  EXPECT_EQ(sink.calls, Names{"reset"});

  analytics.unlinkUser();
  analytics.track(AnalyticsEvent::appLaunched);
  EXPECT_EQ(sink.distinctId(), analytics.deviceId());
  EXPECT_EQ(sink.registered, base());
  EXPECT_EQ(sink.captures.back().properties, base());
}

TEST_F(AnalyticsServiceTest, StartLinksTheStoredUser) {
  defaults.set(AnalyticsService::userIdKey, "user-s");
  defaults.set(AnalyticsService::userEmailKey, "s@example.com");
  analytics.start();
  ASSERT_EQ(sink.identifies.size(), 1u);
  EXPECT_EQ(sink.identifies[0].distinctId, "user-s");
  EXPECT_EQ(sink.registered["email"], "s@example.com");
  EXPECT_EQ(sink.registered["user_id"], "user-s");
}

TEST_F(AnalyticsServiceTest, SelectedMascotTravelsWithEveryEvent) {
  const auto id = platform::Uuid::random();
  struct Case {
    std::optional<MascotAnalyticsIdentity> mascot;
    AnalyticsProperties keys;
  };
  const Case cases[] = {
      {MascotAnalyticsIdentity{" Pip \n", id, " listing-1 "},
       {{"selected_mascot_name", "Pip"},
        {"selected_mascot_id", id.text()},
        {"selected_mascot_listing_id", "listing-1"}}},
      {MascotAnalyticsIdentity{"Pip", std::nullopt, "  "}, {{"selected_mascot_name", "Pip"}}},
      {MascotAnalyticsIdentity{"   ", id, "listing-1"}, AnalyticsProperties::object()},
      {std::nullopt, AnalyticsProperties::object()},
  };
  for (const auto& [mascot, keys] : cases) {
    analytics.setSelectedMascot(mascot);
    analytics.track(AnalyticsEvent::mascotChanged);
    auto expected = base();
    expected.update(keys);
    EXPECT_EQ(sink.captures.back().properties, expected);
  }
}

TEST_F(AnalyticsServiceTest, ReadsTheDeviceIdFileTrimmed) {
  ASSERT_FALSE(
      platform::writeFileAtomically(deviceIdFile(), " \tnot-a-uuid-but-kept\n", {.createPrivateFolder = true}));
  analytics.track(AnalyticsEvent::appLaunched);
  EXPECT_EQ(analytics.deviceId(), "not-a-uuid-but-kept");
  EXPECT_EQ(sink.captures[0].properties["device_id"], "not-a-uuid-but-kept");
  // Not a UUID, so the client keeps an anonymous id of its own.
  EXPECT_NE(sink.distinctId(), "not-a-uuid-but-kept");
  EXPECT_TRUE(platform::Uuid::parse(sink.distinctId()));
}

TEST_F(AnalyticsServiceTest, MakesADeviceIdWhenThereIsNoneAndKeepsIt) {
  for (const auto& content : {std::optional<std::string>(), std::optional<std::string>(" \n")}) {
    if (content) {
      ASSERT_FALSE(platform::writeFileAtomically(deviceIdFile(), *content, {.createPrivateFolder = true}));
    }
    testing::RecordingAnalyticsSink otherSink;
    AnalyticsService first(dependencies(otherSink));
    first.start();
    EXPECT_TRUE(platform::Uuid::parse(first.deviceId())) << first.deviceId();
    EXPECT_EQ(readDeviceIdFile(), first.deviceId());

    AnalyticsService second(dependencies(otherSink));
    second.start();
    EXPECT_EQ(second.deviceId(), first.deviceId());
    std::filesystem::remove(deviceIdFile());
  }
}

}  // namespace
}  // namespace tovix::diagnostics

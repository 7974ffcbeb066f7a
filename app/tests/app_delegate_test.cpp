#include <gtest/gtest.h>

#include <vector>

#include "app/app_delegate.h"
#include "app/dashboard_window_analytics.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"

namespace tovix::app {
namespace {

class FakeDashboard final : public DashboardWindowHost {
 public:
  bool hasWindow() const override { return exists; }
  bool isVisible() const override { return visible; }
  void bringToFront() override {
    visible = true;
    ++shown;
  }
  void close() override {
    visible = false;
    if (auto closing = std::exchange(onClose, nullptr)) closing();
  }
  void onNextClose(std::function<void()> closing) override {
    if (closing) ++closeObservers;
    onClose = std::move(closing);
  }

  bool exists = true;
  bool visible = false;
  int shown = 0;
  int closeObservers = 0;
  std::function<void()> onClose;
};

class AppDelegateTest : public ::testing::Test {
 protected:
  AppDelegateTest() { appDefaults->registerDefaults({{"analytics_enabled", true}}); }

  std::vector<nlohmann::json> broughtFront() {
    loop.runPending();
    return std::exchange(posted, {});
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  std::unique_ptr<platform::Defaults> appDefaults = platform::Defaults::appSuite(paths, loop.clock());
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = *appDefaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()}};
  diagnostics::DiagnosticBreadcrumbs breadcrumbs{home.path(), loop.clock(), platform::ThreadPool::background()};
  platform::NotificationCenter notifications;
  FakeDashboard dashboard;
  std::vector<nlohmann::json> posted;
  platform::NotificationCenter::Token observer =
      notifications.addObserver(AppDelegate::kWindowBroughtFront, loop,
                                [this](const platform::Notification& n) { posted.push_back(n.userInfo); });
  AppDelegate delegate{{.main = loop,
                        .analytics = analytics,
                        .breadcrumbs = breadcrumbs,
                        .notifications = notifications,
                        .dashboard = dashboard}};
};

TEST_F(AppDelegateTest, LaunchReportsItselfAndShowsTheDashboardATenthOfASecondLater) {
  delegate.applicationDidFinishLaunching();
  const auto launched = sink.propertiesOf("desktop_app_launched");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]["session_id"], analytics.sessionId());

  loop.advance(0.05);
  EXPECT_EQ(dashboard.shown, 0);
  loop.advance(0.05);
  EXPECT_EQ(dashboard.shown, 1);
  EXPECT_TRUE(broughtFront().empty()) << "a launch names no entry point";
}

TEST_F(AppDelegateTest, EveryShowingAfterACloseWatchesTheNextClose) {
  delegate.showDashboard(diagnostics::WindowEntrypoint::menuBar);
  delegate.showDashboard(std::nullopt);
  EXPECT_EQ(dashboard.closeObservers, 1) << "one watcher while the window stays open";
  dashboard.close();
  delegate.showDashboard(std::nullopt);
  EXPECT_EQ(dashboard.closeObservers, 2);
  EXPECT_EQ(dashboard.shown, 3);
  EXPECT_EQ(broughtFront(), (std::vector<nlohmann::json>{{{"entrypoint", "menu_bar"}}}));
}

TEST_F(AppDelegateTest, WithoutAWindowTheEntryPointIsStillAnnounced) {
  dashboard.exists = false;
  delegate.applicationShouldHandleReopen();
  EXPECT_EQ(dashboard.shown, 0);
  EXPECT_EQ(broughtFront(), (std::vector<nlohmann::json>{{{"entrypoint", "dock"}}}));
}

TEST_F(AppDelegateTest, TerminationRecordsItsSource) {
  delegate.applicationWillTerminate();
  delegate.setTerminationSource(AppTerminationSource::menuBar);
  delegate.applicationWillTerminate();
  const auto events = sink.propertiesOf("desktop_dashboard_window_event");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "app_will_terminate");
  EXPECT_EQ(events[0]["source"], "system");
  EXPECT_EQ(events[1]["source"], "menu_bar");
}

TEST(DashboardWindowAnalyticsTest, SecondsOpenAreWholeSecondsAndAbsentWithoutAnOpeningTime) {
  struct Case {
    std::optional<platform::Date> openedAt;
    platform::Date now;
    std::optional<int> secondsOpen;
  };
  for (const auto& c : std::vector<Case>{{100, 100.4, 0}, {100, 159.9, 59}, {100, 99, 0}, {std::nullopt, 10, {}}}) {
    const auto properties = DashboardWindowAnalytics::closed(c.openedAt, c.now, "home");
    EXPECT_EQ(properties["action"], "closed");
    EXPECT_EQ(properties["place"], "home");
    if (c.secondsOpen)
      EXPECT_EQ(properties["seconds_open"], *c.secondsOpen) << c.now;
    else
      EXPECT_FALSE(properties.contains("seconds_open"));
  }
  EXPECT_EQ(DashboardWindowAnalytics::willTerminate(AppTerminationSource::update)["source"], "update");
}

}  // namespace
}  // namespace tovix::app

#include "apps/builtin/app_update_app.h"

#include <gtest/gtest.h>

#include "apps/builtin/tests/recording_host_context.h"

namespace tovix::apps {
namespace {

class AppUpdateAppTest : public ::testing::Test {
 protected:
  AppUpdateAppTest() { app.onUpdate = [this] { ++installs; }; }

  std::vector<std::string> declaredActions;
  double declaredPriority = 0;
  std::optional<TovixAppSurfaceDismissPolicy> declaredDismiss;
  AppUpdateSystemApp app{[this](const std::vector<std::string>& actions, double priority,
                                const std::optional<TovixAppSurfaceDismissPolicy>& dismiss) {
    declaredActions = actions;
    declaredPriority = priority;
    declaredDismiss = dismiss;
    return TovixAppSurfaceDeclaration{.view = "tovix.reminder-prompt", .actions = actions};
  }};
  testing::RecordingHostContext recorder;
  int installs = 0;
};

TEST_F(AppUpdateAppTest, TheCardIsAReminderPromptThatEscapeAnswersLater) {
  EXPECT_EQ(declaredActions, (std::vector<std::string>{"update", "later"}));
  EXPECT_EQ(declaredPriority, 60);
  ASSERT_TRUE(declaredDismiss && declaredDismiss->escape);
  EXPECT_EQ(declaredDismiss->escape->when, TovixAppSurfaceEscapeAvailability::temporary);
  EXPECT_EQ(declaredDismiss->escape->behavior, TovixAppSurfaceExitBehavior::action);
  EXPECT_EQ(declaredDismiss->escape->action, "later");
  ASSERT_EQ(app.nativeSurfaces().size(), 1u);
  EXPECT_EQ(app.nativeSurfaces().at("app-update").view, "tovix.reminder-prompt");
}

TEST_F(AppUpdateAppTest, ShowsTheCardOnlyWhileRunningAndSaysWhetherItWasShown) {
  EXPECT_FALSE(app.showUpdateCard("2.4.0"));
  app.start(recorder.context());
  EXPECT_TRUE(app.showUpdateCard("2.4.0"));
  recorder.surfacesAccept = false;
  EXPECT_FALSE(app.showUpdateCard("2.4.1"));
  ASSERT_EQ(recorder.shown.size(), 2u);
  const auto& card = recorder.shown[0];
  EXPECT_EQ(card.surfaceId, "app-update");
  EXPECT_EQ(card.ttlSeconds, 600);
  EXPECT_EQ(card.dedupeKey, "app-update");
  const std::map<std::string, std::string> props{{"title", "Tovix 2.4.0 is ready"},
                                                  {"body", "Download, install and restart Tovix."},
                                                  {"primaryLabel", "Update"},
                                                  {"primaryAction", "update"},
                                                  {"secondaryLabel", "Later"},
                                                  {"secondaryAction", "later"}};
  ASSERT_EQ(card.props.size(), props.size());
  for (const auto& [key, text] : props) EXPECT_EQ(card.props.at(key).stringValue(), text) << key;

  app.stop();
  EXPECT_EQ(recorder.surfaceClears, 1);
  app.hideUpdateCard();
  EXPECT_TRUE(recorder.hidden.empty());
}

TEST_F(AppUpdateAppTest, EveryAnswerHidesTheCardAndOnlyUpdateInstalls) {
  app.start(recorder.context());
  struct Case {
    const char* surface;
    const char* action;
    std::size_t hides;
    int installs;
  };
  for (const auto& [surface, action, hides, expectedInstalls] :
       {Case{"other", "update", 0, 0}, Case{"app-update", "later", 1, 0}, Case{"app-update", "update", 2, 1}}) {
    app.onSurfaceAction(surface, action, std::nullopt);
    EXPECT_EQ(recorder.hidden.size(), hides) << surface << " " << action;
    EXPECT_EQ(installs, expectedInstalls) << surface << " " << action;
  }
  app.onUpdate = nullptr;
  app.onSurfaceAction("app-update", "update", std::nullopt);
  EXPECT_EQ(recorder.hidden.size(), 3u);
}

}  // namespace
}  // namespace tovix::apps

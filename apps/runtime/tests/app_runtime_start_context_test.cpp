#include "apps/runtime/app_runtime_start_context.h"

#include <gtest/gtest.h>

#include "apps/runtime/testing/runtime_fixture.h"

namespace tovix::apps {
namespace {

using Strings = std::vector<std::string>;

class PersonalityApp final : public testing::TestApp, public mascot::MascotPersonalityProviding {
 public:
  using TestApp::TestApp;
  std::string appId() const override { return id(); }
  std::optional<mascot::MascotPerformanceDecision> resolveMascotPerformance(
      const mascot::MascotPerformanceRequest&) override {
    return std::nullopt;
  }
};

class AgentApp final : public TovixAgentSystemApp {
 public:
  explicit AgentApp(std::string id) : id_(std::move(id)) { manifest_.id = id_; }
  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return {id_, "circle", {}}; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  void start(const AppRuntimeContext& started) override { context = started; }
  void stop() override {}

  std::optional<AppRuntimeContext> context;

 private:
  std::string id_;
  TovixAppManifest manifest_;
};

class AppRuntimeStartContextTest : public testing::RuntimeFixture {
 protected:
  std::shared_ptr<PersonalityApp> registerPersonality(std::string id) {
    auto app = std::make_shared<PersonalityApp>(std::move(id));
    manager->registerApp(app);
    return app;
  }
};

TEST_F(AppRuntimeStartContextTest, ThePersonalityStepsInOnlyForTheBuiltInMascot) {
  auto first = registerPersonality("pim");
  registerPersonality("pim-2");
  startPass();
  EXPECT_FALSE(manager->activeMascotPersonalityProvider()) << "no mascot committed";

  struct Case {
    std::optional<std::string> listingId;
    std::optional<std::string> slug;
    bool provided;
  };
  const std::vector<Case> cases{{"other", "pim", true},
                                {"444f32f6-0a1a-47d4-bd56-34573eaf6514", "anything", true},
                                {"other", "other", false},
                                {std::nullopt, std::nullopt, false}};
  int n = 0;
  for (const auto& c : cases) {
    manager->mascotRuntimeDidCommit({.id = std::to_string(++n), .listingId = c.listingId, .slug = c.slug});
    const auto provider = manager->activeMascotPersonalityProvider();
    EXPECT_EQ(provider != nullptr, c.provided) << n;
    if (provider) EXPECT_EQ(provider->appId(), "pim") << "the one that started first";
  }
}

TEST_F(AppRuntimeStartContextTest, WhileTheMascotIsPausedOnlyTheCoreAppsRequestsPass) {
  auto app = registerApp("break");
  startPass();
  mascotPaused = true;
  app->context->mascot.behaviorWithPayloadAndRoutingPolicy(
      {.family = mascot::MascotBehaviorFamily::focus, .mode = mascot::MascotInputMode::exclusive});
  const auto& arbiter = manager->mascotControl()->inputArbiter();
  EXPECT_FALSE(arbiter.resolvedWinner());

  mascotPaused = false;
  manager->mascotControl()->republishResolvedInputs();
  ASSERT_TRUE(arbiter.resolvedWinner());
  EXPECT_EQ(arbiter.resolvedWinner()->source, "break");
}

TEST_F(AppRuntimeStartContextTest, StorageTakesOnlyJsonAndOutlivesTheRuntime) {
  auto app = registerApp("reminders");
  startPass();
  const auto& storage = app->context->storage;
  EXPECT_FALSE(storage.writeData("list", "{not json"));
  EXPECT_TRUE(storage.writeData("list", R"([1,"two"])"));
  EXPECT_EQ(storage.readData("list"), R"([1,"two"])");
  EXPECT_EQ(storage.keys(), Strings{"list"});
  manager->stop();

  auto again = registerApp("reminders");
  startPass();
  EXPECT_EQ(again->context->storage.readData("list"), R"([1,"two"])");
  EXPECT_TRUE(again->context->storage.remove("list"));
  EXPECT_TRUE(again->context->storage.keys().empty());
}

TEST_F(AppRuntimeStartContextTest, HapticsAnswerYesEvenWhenTheCooldownHoldsThemBack) {
  auto app = registerApp("core");
  startPass();
  const auto& play = app->context->haptics.play;
  EXPECT_TRUE(play(control::HapticFeedbackStyle::confirm, std::string("boop")));
  EXPECT_TRUE(play(control::HapticFeedbackStyle::align, std::string("boop")));
  EXPECT_TRUE(play(control::HapticFeedbackStyle::align, std::nullopt));
  EXPECT_EQ(hapticsPlayed, 2) << "the same reason shares one cooldown key";
}

TEST_F(AppRuntimeStartContextTest, AppsOwnInputAndConnectorSubscriptionsAreTheirsToEnd) {
  auto app = registerApp("core");
  const auto claude = addConnector("claude-code");
  startPass();
  Strings heard;
  const auto subscription = app->context->inputs.subscribe(
      std::nullopt, [&](const std::string& name, const mascot::ConditionValue&) { heard.push_back(name); });
  publishRaw("motion::tilting", true);
  publishRaw("motion::slapped", std::nullopt);
  publishRaw("interactive::dropped", true);
  app->context->inputs.unsubscribe(subscription);
  publishRaw("motion::tilting", false);
  EXPECT_EQ(heard, (Strings{"motion::tilting", "interactive::dropped"}));

  EXPECT_EQ(app->context->connectors.use("claude-code"), claude);
  EXPECT_FALSE(app->context->connectors.use("nobody"));
}

TEST_F(AppRuntimeStartContextTest, OnlyAgentAppsGetAnAgentContextBoundToTheirAgent) {
  auto codex = std::make_shared<AgentApp>("codex");
  auto stray = std::make_shared<AgentApp>("my-agent");
  manager->registerApp(codex);
  manager->registerApp(stray);
  auto other = registerApp("break");
  startPass();
  codex->context->agent.sessions.currentActivity();
  stray->context->agent.sessions.currentActivity();
  other->context->agent.sessions.currentActivity();
  EXPECT_EQ(activityAsked,
            (std::vector<agents::AgentSource>{agents::AgentSource::codex, agents::AgentSource::unknown}));
}

TEST_F(AppRuntimeStartContextTest, AnAgentAppIsBoundToTheAgentOfItsId) {
  const std::vector<std::pair<std::string, agents::AgentSource>> cases{
      {"claude-code", agents::AgentSource::claudeCode}, {"codex", agents::AgentSource::codex},
      {"kimi-code", agents::AgentSource::kimiCode},     {"grok-build", agents::AgentSource::grokBuild},
      {"opencode", agents::AgentSource::openCode},      {"cursor", agents::AgentSource::cursor},
      {"hermes", agents::AgentSource::hermes},          {"break", agents::AgentSource::unknown},
      {"unknown", agents::AgentSource::unknown}};
  for (const auto& [appId, source] : cases) EXPECT_EQ(agentSourceOfApp(appId), source) << appId;
}

}  // namespace
}  // namespace tovix::apps

#include "store/app_store_interaction_analytics_coordinator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control/interactions/interaction_ending.h"
#include "platform/clock.h"

namespace tovix::store {
namespace {

using control::InteractionEnding;
using control::InteractionResolutionKind;
using control::PermissionDecision;
using control::ResolutionOutcome;
using Json = nlohmann::json;
using Origin = AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;

constexpr const char* kShown = "desktop_permission_shown";
constexpr const char* kApproved = "desktop_permission_approved";
constexpr const char* kDenied = "desktop_permission_denied";
constexpr const char* kTimeout = "desktop_permission_timeout";
constexpr const char* kDismissed = "desktop_permission_dismissed";

// Stands in for the event bus: keeps the one handler it is given.
class FakeInteractionObserver final : public control::InteractionAnalyticsObserving {
 public:
  void setOnInteraction(OnInteraction onInteraction) override { handler = std::move(onInteraction); }
  OnInteraction handler;
};

class FakeResolutionObserver final : public control::InteractionResolutionAnalyticsObserving {
 public:
  control::ControlInteractionLifecycleEvents& lifecycleEvents() override { return events; }
  control::ControlInteractionLifecycleEvents events;
};

control::InteractionRequest request(std::optional<std::string> toolName, const Json& input = Json::object()) {
  return {.id = platform::Uuid::random(),
          .toolName = std::move(toolName),
          .toolInput = agents::AnyCodable::mapFromJson(input),
          .source = "claude-code",
          .assistantDisplayName = "Claude Code"};
}

// One multi-select question whose options are A and B.
control::InteractionRequest questionRequest() {
  return request("AskUserQuestion",
                 {{"questions",
                   {{{"question", "Which?"}, {"multiSelect", true}, {"options", {{{"label", "A"}}, {{"label", "B"}}}}},
                    {{"question", "One?"}, {"options", {{{"label", "A"}}}}}}}});
}

InteractionEnding answered(InteractionResolutionKind kind,
                           control::InteractionRequest answeredRequest = request("Bash")) {
  return {InteractionEnding::Answered{std::move(kind), std::move(answeredRequest)}};
}

control::PermissionSuggestion suggestion(std::string type, std::optional<std::string> destination) {
  control::PermissionSuggestion made;
  made.type = std::move(type);
  made.destination = std::move(destination);
  return made;
}

// `properties` holds every entry of `expected` and none of the `absent` keys.
void expectProperties(const char* name, const Json& properties, const Json& expected,
                      const std::vector<std::string>& absent) {
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(properties[key], value) << name << " " << key;
  for (const auto& key : absent) EXPECT_FALSE(properties.contains(key)) << name << " " << key;
}

class AppStoreInteractionAnalyticsCoordinatorTest : public ::testing::Test {
 protected:
  AppStoreInteractionAnalyticsCoordinatorTest() { coordinator->install(); }

  std::shared_ptr<AppStoreInteractionAnalyticsCoordinator> makeCoordinator() {
    return AppStoreInteractionAnalyticsCoordinator::make(
        {.interactionObserver = interactions,
         .resolutionObserver = resolutions,
         .clock = clock,
         .track =
             [this](diagnostics::AnalyticsEvent event, const Json& properties) {
               sent.push_back({std::string(rawValue(event)), properties});
             },
         .responseOrigin = [this] { return origin; }});
  }

  void submit(control::InteractionRequest submitted) {
    if (interactions.handler) interactions.handler({.sourceId = "claude-code-hooks", .request = std::move(submitted)});
  }

  // Resolves a request received at 1000 with `ending` reported for
  // `endingRequestId` (the resolution's own when none).
  void resolve(ResolutionOutcome outcome, std::optional<InteractionEnding> ending = std::nullopt,
               std::optional<platform::Uuid> endingRequestId = std::nullopt) {
    std::optional<control::ReportedInteractionEnding> reported;
    if (ending) reported.emplace(endingRequestId.value_or(resolution.requestId), *ending);
    resolutions.events.emitResolved(resolution, outcome);
  }

  // The only event sent, with its properties.
  std::pair<std::string, Json> onlyEvent() const {
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? std::pair<std::string, Json>{} : sent.front();
  }

  platform::ManualClock clock;
  std::vector<std::pair<std::string, Json>> sent;
  FakeInteractionObserver interactions;
  FakeResolutionObserver resolutions;
  std::optional<Origin> origin;
  control::InteractionResolution resolution{.requestId = platform::Uuid::random(),
                                            .toolName = "Bash",
                                            .assistantDisplayName = "Claude Code",
                                            .receivedAt = 1000,
                                            .source = "claude-code"};
  std::shared_ptr<AppStoreInteractionAnalyticsCoordinator> coordinator = makeCoordinator();
};

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, ASubmissionIsReportedAsShownWithItsRequestAndSource) {
  const auto shown = request("Bash");
  submit(shown);

  const auto [event, properties] = onlyEvent();
  EXPECT_EQ(event, kShown);
  EXPECT_EQ(properties["tool_name"], "Bash");
  EXPECT_EQ(properties["assistant"], "Claude Code");
  EXPECT_EQ(properties["source_id"], "claude-code-hooks");
  EXPECT_EQ(properties["interaction_id"], shown.id.text());
  EXPECT_EQ(properties["interaction_id"].get<std::string>().find_first_of("abcdef"), std::string::npos);
  EXPECT_EQ(properties.size(), 4u);
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, ToolNamesAreReportedByAgent) {
  struct Case {
    std::optional<std::string> toolName;
    std::string source;
    std::string reported;
  };
  const std::vector<Case> cases{
      {std::nullopt, "claude-code", "unknown"},
      {"", "claude-code", "unknown"},
      {"MCP__github__issue", "claude-code", "mcp"},
      {"mcp__files__read", "grok-build", "mcp"},
      {"shell", "grok-build", "tool"},
      {"read", "grok-build", "read"},
      {"ExitPlanMode", "grok-build", "ExitPlanMode"},
      {"Bash", "claude-code", "Bash"},
      {"shell", "codex", "shell"},
  };
  for (const auto& [toolName, source, reported] : cases) {
    auto shown = request(toolName);
    shown.source = source;
    submit(shown);
    resolution.toolName = toolName;
    resolution.source = source;
    resolve(ResolutionOutcome::allowed);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [event, properties] : sent)
      EXPECT_EQ(properties["tool_name"], reported) << event << " " << toolName.value_or("none") << " " << source;
    sent.clear();
  }
}

// How a request ended, what the answer's origin was, and the event that
// reports it with the properties it must and must not carry.
struct OutcomeCase {
  const char* name;
  ResolutionOutcome outcome;
  std::optional<InteractionEnding> ending;
  std::optional<Origin> origin;
  // None: nothing is sent.
  std::optional<std::string> event;
  Json expected;
  std::vector<std::string> absent;
};

std::vector<OutcomeCase> outcomeCases() {
  const Origin pill{Origin::Surface::collapsedPill, true, true};
  const auto allowOnce = answered(InteractionResolutionKind::decision(PermissionDecision::allow));
  return {
      {"pending", ResolutionOutcome::pending, allowOnce, pill, std::nullopt, {}, {}},
      {"unknown without ending", ResolutionOutcome::unknown, std::nullopt, pill, std::nullopt, {}, {}},
      {"expired, agent closed",
       ResolutionOutcome::expired,
       InteractionEnding{InteractionEnding::AgentClosed{}},
       pill,
       kTimeout,
       {{"reason", "agent_closed"}},
       {"surface", "input", "bulk"}},
      {"expired, dismissed",
       ResolutionOutcome::expired,
       InteractionEnding{InteractionEnding::Dismissed{}},
       pill,
       kTimeout,
       {{"reason", "expired"}},
       {"surface"}},
      {"expired, no ending",
       ResolutionOutcome::expired,
       std::nullopt,
       std::nullopt,
       kTimeout,
       {{"reason", "expired"}},
       {}},
      {"unknown, removed",
       ResolutionOutcome::unknown,
       InteractionEnding{InteractionEnding::Removed{}},
       pill,
       kDismissed,
       {{"reason", "removed"}},
       {"surface", "input", "bulk"}},
      {"unknown, agent closed",
       ResolutionOutcome::unknown,
       InteractionEnding{InteractionEnding::AgentClosed{}},
       pill,
       kDismissed,
       {{"reason", "removed"}},
       {"surface"}},
      {"unknown, answered",
       ResolutionOutcome::unknown,
       allowOnce,
       pill,
       kDismissed,
       {{"reason", "native_prompt"}, {"surface", "collapsed_pill"}, {"input", "shortcut"}},
       {"bulk", "response"}},
      {"unknown, dismissed without origin",
       ResolutionOutcome::unknown,
       InteractionEnding{InteractionEnding::Dismissed{}},
       std::nullopt,
       kDismissed,
       {{"reason", "dismissed"}},
       {"surface", "input"}},
      {"allowed with origin",
       ResolutionOutcome::allowed,
       allowOnce,
       Origin{Origin::Surface::menuBar, false, false},
       kApproved,
       {{"surface", "menu_bar"}, {"input", "click"}, {"bulk", false}, {"response", "allow_once"}},
       {"reason"}},
      {"allowed without origin",
       ResolutionOutcome::allowed,
       allowOnce,
       std::nullopt,
       kApproved,
       {{"response", "allow_once"}},
       {"surface", "input", "bulk"}},
      {"denied in bulk",
       ResolutionOutcome::denied,
       std::nullopt,
       Origin{Origin::Surface::window, false, true},
       kDenied,
       {{"surface", "window"}, {"bulk", true}},
       {"response", "reason"}},
  };
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, OutcomesAndEndingsChooseTheEventAndItsReason) {
  for (const auto& [name, outcome, ending, answerOrigin, event, expected, absent] : outcomeCases()) {
    sent.clear();
    origin = answerOrigin;
    clock.setNow(1000.5);
    resolve(outcome, ending);
    if (!event) {
      EXPECT_TRUE(sent.empty()) << name;
      continue;
    }
    const auto [sentEvent, properties] = onlyEvent();
    EXPECT_EQ(sentEvent, *event) << name;
    EXPECT_EQ(properties["tool_name"], "Bash") << name;
    EXPECT_EQ(properties["assistant"], "Claude Code") << name;
    EXPECT_EQ(properties["latency_ms"], 500) << name;
    EXPECT_EQ(properties["interaction_id"], resolution.requestId.text()) << name;
    expectProperties(name, properties, expected, absent);
  }
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, AnEndingReportedForAnotherRequestCountsAsNone) {
  resolve(ResolutionOutcome::unknown, InteractionEnding{InteractionEnding::Dismissed{}}, platform::Uuid::random());
  EXPECT_TRUE(sent.empty());

  resolve(ResolutionOutcome::expired, InteractionEnding{InteractionEnding::AgentClosed{}}, platform::Uuid::random());
  EXPECT_EQ(onlyEvent().second["reason"], "expired");
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, TheAnswerGivenIsDescribed) {
  struct Case {
    const char* name;
    InteractionEnding ending;
    Json expected;
    std::vector<std::string> absent;
  };
  const auto plan = request("ExitPlanMode");
  const auto allowed = InteractionResolutionKind::decision(PermissionDecision::allow);
  const auto denied = InteractionResolutionKind::decision(PermissionDecision::deny);
  const auto rules = InteractionResolutionKind::permissions(
      {suggestion("addRules", "localSettings"), suggestion("setMode", "session")});
  const std::vector<Case> cases{
      {"deny", answered(denied), {{"response", "deny"}}, {"question_count"}},
      {"deny a question", answered(denied, questionRequest()), {{"response", "skipped"}}, {}},
      {"allow a plan", answered(allowed, plan), {{"response", "plan_manual"}}, {}},
      {"feedback", answered(InteractionResolutionKind::feedback("shorter"), plan), {{"response", "plan_feedback"}}, {}},
      {"suggestions on a plan",
       answered(rules, plan),
       {{"response", "plan_auto_accept"}},
       {"rule_type", "destination"}},
      {"always allow",
       answered(rules),
       {{"response", "always_allow"}, {"rule_type", "add_rules"}, {"destination", "local_settings"}},
       {}},
      {"always allow without destination",
       answered(InteractionResolutionKind::permissions({suggestion("removeDirectories", std::nullopt)})),
       {{"response", "always_allow"}, {"rule_type", "remove_directories"}},
       {"destination"}},
      {"always allow, unfamiliar keys",
       answered(InteractionResolutionKind::permissions({suggestion("grantAll", "teamSettings")})),
       {{"rule_type", "other"}, {"destination", "other"}},
       {}},
      {"always allow, nothing picked",
       answered(InteractionResolutionKind::permissions({})),
       {{"response", "always_allow"}},
       {"rule_type", "destination"}},
  };
  for (const auto& [name, ending, expected, absent] : cases) {
    sent.clear();
    resolve(ResolutionOutcome::allowed, ending);
    const auto properties = onlyEvent().second;
    expectProperties(name, properties, expected, absent);
  }
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, AnswersCountTheOnesThatAreNoOptionLabel) {
  struct Case {
    std::map<std::string, std::string> answers;
    int others;
  };
  const std::vector<Case> cases{
      {{{"Which?", "A, B"}}, 0},
      {{{"Which?", "A, C"}}, 1},
      {{{"Which?", "B"}}, 0},
      {{{"Which?", ""}}, 1},
      {{{"One?", "A, B"}}, 1},
      {{{"Unasked?", "typed"}}, 0},
      {{{"Which?", "typed"}, {"One?", "also typed"}}, 2},
  };
  for (const auto& [answers, others] : cases) {
    sent.clear();
    resolve(ResolutionOutcome::allowed, answered(InteractionResolutionKind::answers(answers), questionRequest()));
    const auto properties = onlyEvent().second;
    EXPECT_EQ(properties["response"], "answered");
    EXPECT_EQ(properties["question_count"], answers.size());
    EXPECT_EQ(properties["other_count"], others) << answers.begin()->first << " = " << answers.begin()->second;
  }
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, LatencyIsInWholeMillisecondsCutTowardZero) {
  clock.setNow(1000.2506);
  resolve(ResolutionOutcome::denied);
  EXPECT_EQ(onlyEvent().second["latency_ms"], 250);
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, StopEndsBothObservationsAndInstallingAgainRegistersOnce) {
  coordinator->stop();
  EXPECT_FALSE(interactions.handler);
  resolve(ResolutionOutcome::denied);
  EXPECT_TRUE(sent.empty());
  coordinator->stop();

  coordinator->install();
  submit(request("Bash"));
  resolve(ResolutionOutcome::denied);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, kShown);
  EXPECT_EQ(sent[1].first, kDenied);
}

TEST_F(AppStoreInteractionAnalyticsCoordinatorTest, HandlersOutlivingTheCoordinatorSendNothing) {
  interactions.handler = [](const auto&) { FAIL() << "replaced"; };
  auto second = makeCoordinator();
  second->install();
  second.reset();
  coordinator.reset();

  submit(request("Bash"));
  resolve(ResolutionOutcome::denied);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace tovix::store

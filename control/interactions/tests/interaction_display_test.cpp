#include "control/interactions/interaction_display.h"

#include <gtest/gtest.h>

#include "control/interactions/active_interaction_notification_factory.h"
#include "control/interactions/plan_file_loader.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "platform/manual_loop.h"

namespace tovix::control {
namespace {

using agents::AnyCodable;
using testing::FakeResponseTransport;
using Style = InteractionDisplayState::RequestStyle;

InteractionRequest request(std::optional<std::string> toolName, const char* inputJson) {
  return {.id = platform::Uuid::random(),
          .sessionId = "s1",
          .toolName = std::move(toolName),
          .toolInput = AnyCodable::mapFromJson(nlohmann::json::parse(inputJson)),
          .toolUseId = "t1",
          .terminalPid = 40,
          .shellPid = 41,
          .projectDir = "/work/app",
          .projectName = "app",
          .source = "codex-desktop",
          .receivedAt = 123,
          .assistantDisplayName = "Codex",
          .prefersNewestInteractiveCodexProcess = true};
}

class InteractionDisplayTest : public ::testing::Test {
 protected:
  ActiveInteraction interaction(InteractionRequest request, ResponseCapabilities capabilities) {
    return {platform::Uuid::random(), std::move(request),
            std::make_shared<FakeResponseTransport>(std::move(capabilities)), "t1",
            std::make_shared<testing::RecordingResponseHandler>()};
  }
  ActiveInteractionDisplay display(const ActiveInteraction& active,
                                   std::optional<agents::ClaudeAccountRegistry::Badge> badge = std::nullopt) {
    const auto row = ActiveInteractionNotificationFactory::makeMessage(active.request, 0).value();
    return ActiveInteractionDisplay::make(row, active, *plans, std::move(badge));
  }

  platform::ManualLoop loop;
  std::shared_ptr<PlanFileLoader> plans = PlanFileLoader::create({loop, loop, "/nonexistent-home", [] {
                                                                    return std::vector<std::filesystem::path>{};
                                                                  }});
};

TEST_F(InteractionDisplayTest, TheExecutionCarriesWhatAnsweringNeeds) {
  const auto active = interaction(request("Bash", R"({"command":"ls","n":2})"), {});
  const auto execution = active.execution();
  EXPECT_EQ(execution.id, active.id);
  EXPECT_EQ(execution.terminalFocusTarget, (focus::TerminalFocusTarget{.terminalPid = 40,
                                                                        .shellPid = 41,
                                                                        .projectDir = "/work/app",
                                                                        .sessionId = "s1",
                                                                        .source = "codex-desktop",
                                                                        .prefersNewestInteractiveCodexProcess = true}));
  EXPECT_EQ(execution.transport, active.transport);
  EXPECT_EQ(execution.responseHandler, active.responseHandler);
  EXPECT_EQ(execution.toolInputValues, nlohmann::json::parse(R"({"command":"ls","n":2})"));
  EXPECT_EQ(execution.resolution, (InteractionResolution{.requestId = active.request.id,
                                                         .toolName = "Bash",
                                                         .assistantDisplayName = "Codex",
                                                         .receivedAt = 123,
                                                         .source = "codex-desktop"}));
  EXPECT_EQ(execution.debugToolName, "Bash");
  EXPECT_EQ(execution.debugSessionId, "s1");
}

TEST_F(InteractionDisplayTest, EachKindOfRequestGetsItsCard) {
  auto form = request(std::nullopt, "{}");
  form.notificationType = "elicitation_dialog";
  struct Case {
    const char* what;
    InteractionRequest request;
    Style style;
    std::string toolName;
    std::size_t questions;
    std::optional<std::string> plan;
  };
  const Case cases[] = {
      {"tool approval", request("Bash", R"({"command":"ls"})"), Style::toolApproval, "Bash", 0, std::nullopt},
      {"plan approval", request("ExitPlanMode", R"({"planContent":"  1. Ship it\n"})"), Style::planApproval,
       "ExitPlanMode", 0, "1. Ship it"},
      {"questions", request("AskUserQuestion", R"({"questions":[{"question":"A?"},{"question":"B?"}]})"),
       Style::question, "AskUserQuestion", 2, std::nullopt},
      {"form without a tool", form, Style::form, "Unknown", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto active = interaction(c.request, {ResponseCapability::permissionResponse});
    const auto shown = display(active);
    EXPECT_EQ(shown.id, active.id) << c.what;
    EXPECT_EQ(shown.state.id, active.id) << c.what;
    EXPECT_EQ(shown.content.id, active.id) << c.what;
    EXPECT_EQ(shown.sessionId, "s1") << c.what;
    EXPECT_EQ(shown.state.requestStyle, c.style) << c.what;
    EXPECT_EQ(shown.state.toolName, c.toolName) << c.what;
    EXPECT_EQ(shown.state.toolInputPreview, c.request.toolInputPreview()) << c.what;
    EXPECT_EQ(shown.content.questions.size(), c.questions) << c.what;
    EXPECT_EQ(shown.content.planFileContent, c.plan) << c.what;
    EXPECT_EQ(shown.content.fullToolInputText, c.request.fullToolInputText()) << c.what;
  }
}

TEST_F(InteractionDisplayTest, TheCardOffersWhatTheChannelCanCarry) {
  const auto claude = display(interaction(request("Bash", "{}"), {ResponseCapability::permissionResponse,
                                                                  ResponseCapability::textInput,
                                                                  ResponseCapability::updatedInput,
                                                                  ResponseCapability::updatedPermissions}));
  EXPECT_TRUE(claude.state.supportsPermissionResponse && claude.state.supportsUpdatedInput &&
              claude.state.supportsUpdatedPermissions && claude.state.supportsTextInput);
  EXPECT_FALSE(claude.state.supportsNamedChoice || claude.state.supportsOpenTerminal);

  const auto terminal = display(interaction(request("Bash", "{}"), {ResponseCapability::openTerminal}));
  EXPECT_TRUE(terminal.state.supportsOpenTerminal);
  EXPECT_FALSE(terminal.state.supportsPermissionResponse || terminal.state.supportsNamedChoice);
  const auto choice = display(interaction(request("Bash", "{}"), {ResponseCapability::namedChoice}));
  EXPECT_TRUE(choice.state.supportsNamedChoice);
}

TEST_F(InteractionDisplayTest, TheTerminalCanBeFoundFromAnyOfFourFields) {
  auto bare = request("Bash", "{}");
  bare.terminalPid.reset();
  bare.shellPid.reset();
  bare.sessionId.reset();
  bare.projectDir.reset();
  EXPECT_FALSE(display(interaction(bare, {})).state.hasTerminalFocusTarget);
  bare.projectDir = "/work/app";
  EXPECT_TRUE(display(interaction(bare, {})).state.hasTerminalFocusTarget);
  EXPECT_FALSE(display(interaction(bare, {})).sessionId);
}

TEST_F(InteractionDisplayTest, TheAccountBadgeAndSuggestionsArePassedOn) {
  auto withSuggestion = request("Bash", "{}");
  withSuggestion.permissionSuggestions = AnyCodable::listFromJson(nlohmann::json::parse(
      R"([{"type":"addRules","destination":"session","behavior":"allow","rules":[{"toolName":"Bash"}]}])"));
  const auto shown = display(interaction(withSuggestion, {}), agents::ClaudeAccountRegistry::Badge{"Work", "blue"});
  EXPECT_EQ(shown.content.accountBadge, (agents::ClaudeAccountRegistry::Badge{"Work", "blue"}));
  ASSERT_EQ(shown.content.permissionSuggestions.size(), 1u);
  EXPECT_EQ(shown.content.permissionSuggestions[0].type, "addRules");
}

TEST(AskInteractionDisplay, AnAskWithoutBodyShowsItsTitle) {
  const auto id = platform::Uuid::random();
  const ParsedQuestion question{.question = "Deploy now?", .options = {{"Yes", {}}, {"No", {}}}};
  const auto ask = AskInteractionDisplay::make(id, NotificationMessage{.id = id}, "Deploy now?", std::nullopt, question,
                                               {ResponseCapability::namedChoice, ResponseCapability::textInput});
  EXPECT_EQ(ask.state, (InteractionDisplayState{.id = id,
                                                .requestStyle = Style::question,
                                                .toolName = "AskUserQuestion",
                                                .toolInputPreview = "Deploy now?",
                                                .hasTerminalFocusTarget = false,
                                                .supportsTextInput = true,
                                                .supportsNamedChoice = true}));
  EXPECT_EQ(ask.content.fullToolInputText, "Deploy now?");
  EXPECT_EQ(ask.content.questions, std::vector{question});
  EXPECT_FALSE(ask.content.planFileContent || ask.content.accountBadge);
  EXPECT_TRUE(ask.content.permissionSuggestions.empty());
  EXPECT_EQ(AskInteractionDisplay::make(id, {}, "Title", "Body", question, {}).content.fullToolInputText, "Body");
}

}  // namespace
}  // namespace tovix::control

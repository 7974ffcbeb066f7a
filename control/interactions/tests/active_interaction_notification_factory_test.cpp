#include "control/interactions/active_interaction_notification_factory.h"

#include <gtest/gtest.h>

namespace tovix::control {
namespace {

using agents::AnyCodable;

constexpr platform::Date kNow = 1'750'000'000.5;

InteractionRequest request(std::optional<std::string> notificationType, std::optional<std::string> toolName) {
  return {.id = platform::Uuid::random(),
          .sessionId = "s1",
          .agentId = "sub",
          .toolName = std::move(toolName),
          .toolUseId = "t1",
          .projectName = "app",
          .source = "claude-code",
          .notificationType = std::move(notificationType),
          .assistantDisplayName = "Claude Code"};
}

nlohmann::json payloadOf(const NotificationMessage& row) { return nlohmann::json::parse(row.payload.value()); }

TEST(ActiveInteractionNotificationFactory, ChoosesTheRowByNotificationTypeThenTool) {
  struct Case {
    const char* what;
    std::optional<std::string> type;
    std::optional<std::string> tool;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::string expectedTitle;
    std::string expectedBody;
    NotificationCategory category;
    std::string payloadType;
  };
  const Case cases[] = {
      {"permission prompt without texts", "permission_prompt", "Bash", {}, {}, "Permission Required",
       "Claude Code needs your approval", NotificationCategory::permissionRequest, "claude.permission"},
      {"permission prompt keeps empty texts", "permission_prompt", "Bash", "", "", "", "",
       NotificationCategory::permissionRequest, "claude.permission"},
      {"form with a message", "elicitation_dialog", {}, {}, "Pick a region", "Input Needed", "Pick a region",
       NotificationCategory::elicitationDialog, "claude.elicitation"},
      {"form without texts", "elicitation_dialog", {}, "Form", {}, "Form", "Claude Code needs your input",
       NotificationCategory::elicitationDialog, "claude.elicitation"},
      {"tool request with a message", {}, "Bash", "ignored", "Run the tests?", "Permission Requested",
       "Run the tests?", NotificationCategory::permissionRequest, "claude.permission"},
      {"tool request without a message", {}, "Bash", {}, {}, "Permission Requested",
       "Claude Code wants to use Bash in app", NotificationCategory::permissionRequest, "claude.permission"},
  };
  for (const auto& c : cases) {
    auto r = request(c.type, c.tool);
    r.title = c.title;
    r.message = c.message;
    const auto row = ActiveInteractionNotificationFactory::makeMessage(r, kNow);
    ASSERT_TRUE(row) << c.what;
    EXPECT_EQ(row->title, c.expectedTitle) << c.what;
    EXPECT_EQ(row->body, c.expectedBody) << c.what;
    EXPECT_EQ(row->category, c.category) << c.what;
    EXPECT_EQ(row->payloadType, c.payloadType) << c.what;
  }
}

TEST(ActiveInteractionNotificationFactory, OtherNotificationTypesGetNoRow) {
  for (const char* tool : {"Bash", "AskUserQuestion"}) {
    EXPECT_FALSE(ActiveInteractionNotificationFactory::makeMessage(request("idle_prompt", tool), kNow)) << tool;
    EXPECT_FALSE(ActiveInteractionNotificationFactory::makeMessage(request("Permission_Prompt", tool), kNow)) << tool;
  }
}

TEST(ActiveInteractionNotificationFactory, AQuestionShowsItsFirstQuestion) {
  auto r = request(std::nullopt, "AskUserQuestion");
  r.toolInput = AnyCodable::mapFromJson(nlohmann::json::parse(
      R"({"questions":[{"question":"Which database?","options":[]},{"question":"Which port?"}]})"));
  auto row = ActiveInteractionNotificationFactory::makeMessage(r, kNow).value();
  EXPECT_EQ(row.title, "Question");
  EXPECT_EQ(row.body, "Which database?");
  EXPECT_EQ(row.category, NotificationCategory::elicitationDialog);
  EXPECT_EQ(payloadOf(row), nlohmann::json::parse(R"({"sessionId":"s1","projectName":"app",
      "assistantName":"Claude Code","promptText":"Which database?"})"));

  r.toolInput = AnyCodable::mapFromJson(nlohmann::json::parse(R"({"questions":[{"question":7}]})"));
  r.message = "Answer please";
  EXPECT_EQ(ActiveInteractionNotificationFactory::makeMessage(r, kNow)->body, "Answer please")
      << "a question that is not text falls back to the message";
  r.message = "";
  r.projectName.reset();
  r.toolName = "AskUserQuestion";
  EXPECT_EQ(ActiveInteractionNotificationFactory::makeMessage(r, kNow)->body,
            "Claude Code wants to use AskUserQuestion in a project");
}

TEST(ActiveInteractionNotificationFactory, TheRowIsANewPendingRequest) {
  auto r = request(std::nullopt, std::nullopt);
  r.projectName.reset();
  r.agentId.reset();
  r.source = " codex\n";
  const auto row = ActiveInteractionNotificationFactory::makeMessage(r, kNow).value();
  EXPECT_NE(row.id, r.id);
  EXPECT_EQ(row.body, "Claude Code wants to use a tool in a project");
  EXPECT_EQ(row.kind, NotificationKind::request);
  EXPECT_EQ(row.priority, NotificationPriority::high);
  EXPECT_EQ(row.sourceId, "codex");
  EXPECT_EQ(row.source, agents::AgentSource::codex);
  EXPECT_EQ(row.createdAt, kNow);
  EXPECT_FALSE(row.isRead || row.readAt || row.resolvedAt || row.snoozedUntil || row.archivedAt);
  EXPECT_EQ(row.resolution, ResolutionOutcome::pending);
  EXPECT_TRUE(row.isActive);
  EXPECT_TRUE(row.isPending(kNow));
  EXPECT_EQ(payloadOf(row), nlohmann::json({{"toolName", "Unknown"},
                                            {"sessionId", "s1"},
                                            {"toolUseId", "t1"},
                                            {"eventId", r.id.text()},
                                            {"assistantName", "Claude Code"}}))
      << "absent fields leave their keys out";

  for (const auto& source : {std::optional<std::string>{}, std::optional<std::string>{" \t\n"}}) {
    r.source = source;
    const auto unknown = ActiveInteractionNotificationFactory::makeMessage(r, kNow).value();
    EXPECT_EQ(unknown.sourceId, "unknown");
    EXPECT_EQ(unknown.source, agents::AgentSource::unknown);
  }
}

TEST(ActiveInteractionNotificationFactory, ARowIsMadeEvenWhenItsPayloadCannotBeWritten) {
  auto r = request(std::nullopt, "Bash");
  r.projectName = std::string("bad \xff name");
  const auto row = ActiveInteractionNotificationFactory::makeMessage(r, kNow).value();
  EXPECT_EQ(row.payloadType, "claude.permission");
  EXPECT_FALSE(row.payload);
}

}  // namespace
}  // namespace tovix::control

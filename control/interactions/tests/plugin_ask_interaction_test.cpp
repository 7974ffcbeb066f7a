#include "control/interactions/plugin_ask_interaction.h"

#include <gtest/gtest.h>

#include "control/interactions/interaction_display.h"
#include "control/interactions/testing/fake_response_transport.h"

namespace tovix::control {
namespace {

PluginAskInteraction ask(AskPayload payload) {
  return {{.id = platform::Uuid::random(), .pluginId = "com.example.timer", .payload = std::move(payload)}};
}

TEST(PluginAskInteraction, BecomesOneSingleChoiceQuestion) {
  const auto withCapability = ask({.pluginId = "com.example.timer",
                                   .capabilityId = "reminders",
                                   .title = "Snooze?",
                                   .body = "The body stays out of the question",
                                   .options = {{"Yes", "for ten minutes"}, {"No", std::nullopt}},
                                   .allowTextInput = true});
  EXPECT_EQ(withCapability.parsedQuestion(),
            (ParsedQuestion{.question = "Snooze?",
                            .header = "reminders",
                            .options = {{"Yes", "for ten minutes"}, {"No", std::nullopt}},
                            .multiSelect = false}));

  const auto bare = ask({.pluginId = "other", .title = "Continue?"});
  EXPECT_EQ(bare.parsedQuestion(), (ParsedQuestion{.question = "Continue?", .header = "com.example.timer"}))
      << "without a capability the asking plugin is the header; no options stay none";
}

TEST(PluginAskInteraction, AnAnswerIsRecordedAsTheDecisionItCarries) {
  struct Case {
    std::optional<std::string> choice;
    std::optional<std::string> text;
    std::string sent;
    ResolutionOutcome outcome;
  };
  const std::vector<Case> cases = {{"Yes", std::nullopt, "allow", ResolutionOutcome::allowed},
                                   {"deny", std::nullopt, "deny", ResolutionOutcome::denied},
                                   {"DeNy", "why", "deny", ResolutionOutcome::denied},
                                   {"Deny once", std::nullopt, "allow", ResolutionOutcome::allowed},
                                   {std::nullopt, "deny", "allow", ResolutionOutcome::allowed}};
  for (const auto& c : cases) {
    const auto transport = std::make_shared<testing::FakeResponseTransport>(
        ResponseCapabilities{ResponseCapability::textInput, ResponseCapability::updatedInput});
    const AskInteractionExecution execution{.id = platform::Uuid::random(), .transport = transport};
    EXPECT_EQ(execution.answer(c.choice, c.text), c.outcome) << c.choice.value_or("(none)");
    EXPECT_EQ(transport->sent, std::vector<std::string>{c.sent});
    EXPECT_EQ(execution.answer("Yes", std::nullopt), ResolutionOutcome::unknown)
        << "an answer the channel could not write";
  }
}

}  // namespace
}  // namespace tovix::control

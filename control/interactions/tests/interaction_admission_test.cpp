#include "control/interactions/interaction_admission.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovix::control {
namespace {

using agents::AnyCodable;
using Map = AnyCodable::Map;

InteractionRequest admissionRequest(std::optional<std::string> session, std::optional<std::string> toolUseId,
                        std::optional<Map> input = Map{{"command", AnyCodable("ls")}}) {
  return {.id = platform::Uuid::random(),
          .sessionId = std::move(session),
          .toolName = "Bash",
          .toolInput = std::move(input),
          .toolUseId = std::move(toolUseId),
          .assistantDisplayName = "Claude Code"};
}

ActiveInteractionSnapshot active(InteractionRequest request, std::optional<std::string> resolved = std::nullopt) {
  return {platform::Uuid::random(), std::move(request), std::move(resolved)};
}

InteractionAdmissionDecision admit(std::optional<std::string> toolUseId) {
  return AdmitInteraction{std::move(toolUseId)};
}
const InteractionAdmissionDecision kDuplicate = DuplicateInteraction{};

TEST(InteractionAdmission, RecognisesRepeatsOfAnOpenInteraction) {
  const Map otherInput{{"command", AnyCodable("rm -rf build")}};
  struct Case {
    const char* what;
    InteractionRequest request;
    std::optional<std::string> cached;
    std::vector<ActiveInteractionSnapshot> open;
    InteractionAdmissionDecision expected;
  };
  auto subagent = admissionRequest("s1", "t9");
  subagent.agentId = "sub";
  auto readTool = admissionRequest("s1", "t9");
  readTool.toolName = "Read";
  const Case cases[] = {
      {"no session: never compared",
       admissionRequest(std::nullopt, "t1"),
       std::nullopt,
       {active(admissionRequest(std::nullopt, "t1"))},
       admit("t1")},
      {"same tool-use id, any tool or input",
       admissionRequest("s1", "t1", otherInput),
       std::nullopt,
       {active(readTool), active(admissionRequest("s1", "t1"))},
       kDuplicate},
      {"cached id equals the id an open one was admitted with",
       admissionRequest("s1", std::nullopt, otherInput),
       "t1",
       {active(admissionRequest("s1", std::nullopt), "t1")},
       kDuplicate},
      {"own id is preferred to the cached one",
       admissionRequest("s1", "t2", otherInput),
       "t1",
       {active(admissionRequest("s1", std::nullopt, Map{}), "t1")},
       admit("t2")},
      {"same tool-use id in another session, other input",
       admissionRequest("s2", "t1", otherInput),
       std::nullopt,
       {active(admissionRequest("s1", "t1"))},
       admit("t1")},
      {"same agent, tool and input under another tool-use id",
       admissionRequest("s1", "t2"),
       std::nullopt,
       {active(admissionRequest("s1", "t1"))},
       kDuplicate},
      {"same content in another session",
       admissionRequest("s2", "t2"),
       std::nullopt,
       {active(admissionRequest("s1", "t1"))},
       admit("t2")},
      {"a subagent's request is not the main agent's",
       subagent,
       std::nullopt,
       {active(admissionRequest("s1", "t1"))},
       admit("t9")},
      {"another tool", readTool, std::nullopt, {active(admissionRequest("s1", "t1"))}, admit("t9")},
      {"absent input differs from an empty one",
       admissionRequest("s1", "t2", std::nullopt),
       std::nullopt,
       {active(admissionRequest("s1", "t1", Map{}))},
       admit("t2")},
      {"two absent inputs are equal",
       admissionRequest("s1", "t2", std::nullopt),
       std::nullopt,
       {active(admissionRequest("s1", "t1", std::nullopt))},
       kDuplicate},
      {"no tool-use id at all",
       admissionRequest("s1", std::nullopt, otherInput),
       std::nullopt,
       {active(admissionRequest("s1", "t1"))},
       admit(std::nullopt)},
      {"nothing open", admissionRequest("s1", std::nullopt), "t5", {}, admit("t5")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InteractionArbiter::resolveAdmission(c.request, c.cached, c.open), c.expected) << c.what;
  }
}

TEST(InteractionAdmission, InputsCompareByContentNotKeyOrder) {
  Map first;
  first.emplace("b", AnyCodable(AnyCodable::List{AnyCodable(1), AnyCodable("x")}));
  first.emplace("a", AnyCodable(Map{{"z", AnyCodable(true)}, {"y", AnyCodable(nullptr)}}));
  // The same values read from a text whose keys come in another order.
  const auto second = AnyCodable::mapFromJson(nlohmann::json::parse(R"({"a":{"y":null,"z":true},"b":[1,"x"]})"));
  EXPECT_EQ(InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", second), std::nullopt,
                                                 {active(admissionRequest("s1", "t1", first))}),
            kDuplicate);
  EXPECT_EQ(
      InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", Map{{"a", AnyCodable(1.5)}}), std::nullopt,
                                           {active(admissionRequest("s1", "t1", Map{{"a", AnyCodable(1)}}))}),
      admit("t2"));
}

TEST(InteractionAdmission, InputsThatAreNotJsonStillCompare) {
  const auto nan = std::numeric_limits<double>::quiet_NaN();
  const Map badText{{"path", AnyCodable(std::string("a\xff"))}};
  const Map otherBadText{{"path", AnyCodable(std::string("a\xfe"))}};
  const Map infinite{{"n", AnyCodable(std::numeric_limits<double>::infinity())}};
  EXPECT_EQ(InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", badText), std::nullopt,
                                                 {active(admissionRequest("s1", "t1", badText))}),
            kDuplicate);
  EXPECT_EQ(InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", badText), std::nullopt,
                                                 {active(admissionRequest("s1", "t1", otherBadText))}),
            admit("t2"))
      << "texts that differ only in bytes that are not UTF-8 stay apart";
  EXPECT_EQ(InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", infinite), std::nullopt,
                                                 {active(admissionRequest("s1", "t1", Map{{"n", AnyCodable(nan)}}))}),
            admit("t2"));
  EXPECT_EQ(InteractionArbiter::resolveAdmission(admissionRequest("s1", "t2", Map{{"n", AnyCodable(nullptr)}}),
                                                 std::nullopt, {active(admissionRequest("s1", "t1", infinite))}),
            admit("t2"))
      << "an infinite number is not null";
}

}  // namespace
}  // namespace tovix::control

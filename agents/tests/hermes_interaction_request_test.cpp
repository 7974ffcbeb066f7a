#include "agents/hermes_interaction_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Strings = std::vector<std::string>;

TEST(HermesInteractionRequest, DecodesEveryKeyKeepingTextsAsSent) {
  const HermesInteractionRequest request = HermesInteractionRequest::decode(
      R"({"kind":"clarify","request_id":" r1 ","session_id":"s1","cwd":"/work","question":"  Which one? ",
          "choices":["a","b"],"extra":1})");
  EXPECT_EQ(request.kind, HermesInteractionRequest::Kind::clarify);
  EXPECT_EQ(request.requestId, " r1 ");
  EXPECT_EQ(request.sessionId, "s1");
  EXPECT_EQ(request.cwd, "/work");
  EXPECT_EQ(request.question, "  Which one? ");
  EXPECT_EQ(request.choices, (Strings{"a", "b"}));
  EXPECT_EQ(request.toJson().dump(),
            R"({"kind":"clarify","request_id":" r1 ","session_id":"s1","cwd":"/work","question":"  Which one? ",)"
            R"("choices":["a","b"]})");
}

TEST(HermesInteractionRequest, OptionalKeysMayBeMissingOrNullAndChoicesEmpty) {
  const HermesInteractionRequest request = HermesInteractionRequest::decode(
      R"({"kind":"clarify","request_id":null,"question":"Go?","choices":[]})");
  EXPECT_EQ(request.requestId, std::nullopt);
  EXPECT_EQ(request.sessionId, std::nullopt);
  EXPECT_EQ(request.cwd, std::nullopt);
  EXPECT_TRUE(request.choices.empty());
  EXPECT_EQ(request.toJson().dump(), R"({"kind":"clarify","question":"Go?","choices":[]})");
}

TEST(HermesInteractionRequest, RejectsBodiesThatBreakTheContract) {
  const char* bodies[] = {
      "",
      "[]",
      "plain text",
      R"({"kind":"Clarify","question":"q","choices":[]})",
      R"({"kind":"CLARIFY","question":"q","choices":[]})",
      R"({"kind":"approval","question":"q","choices":[]})",
      R"({"question":"q","choices":[]})",
      R"({"kind":null,"question":"q","choices":[]})",
      R"({"kind":"clarify","choices":[]})",
      R"({"kind":"clarify","question":7,"choices":[]})",
      R"({"kind":"clarify","question":"q"})",
      R"({"kind":"clarify","question":"q","choices":null})",
      R"({"kind":"clarify","question":"q","choices":["a",1]})",
      R"({"kind":"clarify","question":"q","choices":"a"})",
      R"({"kind":"clarify","question":"q","choices":[],"request_id":5})",
      R"({"kind":"clarify","question":"q","choices":[],"cwd":{}})",
  };
  for (const char* body : bodies)
    EXPECT_THROW(HermesInteractionRequest::decode(body), platform::DecodingError) << body;
}

}  // namespace
}  // namespace tovix::agents

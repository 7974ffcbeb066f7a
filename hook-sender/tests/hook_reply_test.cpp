#include "hook-sender/hook_reply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hook-sender/run_outcome.h"
#include "hook-sender/tests/case_label.h"
#include "hook-sender/tests/decision_bodies.h"

namespace tovix::hook_sender {
namespace {

using ::testing::HasSubstr;
using State = ReplyParse::State;

using testing::kAllowBody;
using testing::kDenyBody;
const std::string kAllowReply =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 92\r\nConnection: close\r\n"
    "X-Exit-Code: 0\r\n\r\n" + std::string(kAllowBody);
const std::string kDenyReply =
    "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: 91\r\nConnection: close\r\n"
    "X-Exit-Code: 2\r\n\r\n" + std::string(kDenyBody);
const std::string kEmptyReply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

TEST(HookReply, TheServersFixedRepliesHaveTheirKnownSizes) {
  EXPECT_EQ(kAllowBody.size(), 92u);
  EXPECT_EQ(kDenyBody.size(), 91u);
  EXPECT_EQ(kEmptyReply.size(), 57u);
}

struct VerdictCase {
  const char* name;
  std::string reply;
  bool forAgent;  // the request was a permission request
  int exitCode;
  std::string output;
  bool failed;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, DecidesOutputAndExitStatus) {
  const auto& c = GetParam();
  const auto parse = parseHookReply(c.reply, true);
  ASSERT_EQ(parse.state, State::complete) << parse.problem;
  const auto outcome = RunOutcome::fromReply(parse.reply, c.forAgent);
  EXPECT_EQ(outcome.exitCode, c.exitCode);
  EXPECT_EQ(outcome.output, c.output);
  EXPECT_EQ(!outcome.failure.empty(), c.failed) << outcome.failure;
}

const std::string kUpdatedInputBody = R"({"hookSpecificOutput":{"decision":{"behavior":"allow","updatedInput":{}}}})";

INSTANTIATE_TEST_SUITE_P(
    Replies, Verdict,
    ::testing::Values(
        VerdictCase{"Allow", kAllowReply, true, 0, std::string(kAllowBody), false},
        VerdictCase{"Deny", kDenyReply, true, 2, std::string(kDenyBody), false},
        VerdictCase{"HandBackToTheAgentsPrompt", kEmptyReply, true, 0, "", false},
        VerdictCase{"AllowWithoutExitCode",
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kUpdatedInputBody.size()) +
                        "\r\n\r\n" + kUpdatedInputBody,
                    true, 0, kUpdatedInputBody, false},
        VerdictCase{"HeaderNamesInAnyCase", "HTTP/1.1 403 Forbidden\r\ncontent-length: 2\r\nx-exit-code:  2 \r\n\r\n{}",
                    true, 2, "{}", false},
        VerdictCase{"AcknowledgementIsNotForTheAgent", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK", false, 0, "",
                    false},
        VerdictCase{"BodyUntilClose", "HTTP/1.0 200 OK\r\n\r\n{\"a\":1}", true, 0, "{\"a\":1}", false},
        VerdictCase{"Unauthorized", "HTTP/1.1 401 Unauthorized\r\nContent-Length: 12\r\n\r\nUnauthorized", true, 1,
                    "", true},
        VerdictCase{"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found", true, 1, "", true},
        VerdictCase{"ForbiddenWithoutExitCode", "HTTP/1.1 403 Forbidden\r\nContent-Length: 9\r\n\r\nForbidden",
                    true, 1, "", true},
        VerdictCase{"BadRequest", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nX-Exit-Code: 2\r\n\r\n", true, 1,
                    "", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
  const char* name;
  std::string reply;
  std::string problem;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class MalformedReply : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReply, IsAFailureWithAReason) {
  const auto parse = parseHookReply(GetParam().reply, true);
  EXPECT_EQ(parse.state, State::malformed);
  EXPECT_THAT(parse.problem, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReply,
    ::testing::Values(
        MalformedCase{"Nothing", "", "closed without a reply"},
        MalformedCase{"Garbage", "hello\r\n\r\n", "not HTTP/1.x"},
        MalformedCase{"Http2", "HTTP/2 200\r\n\r\n", "not HTTP/1.x"},
        MalformedCase{"StatusNotANumber", "HTTP/1.1 2x0 OK\r\n\r\n", "not HTTP/1.x"},
        MalformedCase{"CutInTheHeader", "HTTP/1.1 200 OK\r\nContent-Len", "ended inside its header"},
        MalformedCase{"CutInTheBody", kAllowReply.substr(0, kAllowReply.size() - 1), "before its body was complete"},
        MalformedCase{"ExitCodeNotANumber", "HTTP/1.1 200 OK\r\nX-Exit-Code: two\r\n\r\n", "X-Exit-Code"},
        MalformedCase{"ExitCodeTooLarge", "HTTP/1.1 200 OK\r\nX-Exit-Code: 256\r\n\r\n", "X-Exit-Code"},
        MalformedCase{"TwoExitCodes", "HTTP/1.1 200 OK\r\nX-Exit-Code: 0\r\nX-Exit-Code: 2\r\n\r\n", "two X-Exit-Code"},
        MalformedCase{"TwoLengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
                      "two Content-Length"},
        MalformedCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "Content-Length"},
        MalformedCase{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "transfer encoding"},
        MalformedCase{"HeaderWithoutColon", "HTTP/1.1 200 OK\r\nX-Exit-Code 0\r\n\r\n", "without a colon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HookReply, IsCompleteOnlyOnceAllOfItHasArrived) {
  for (std::size_t cut = 0; cut < kDenyReply.size(); ++cut) {
    ASSERT_EQ(parseHookReply(std::string_view(kDenyReply).substr(0, cut), false).state, State::incomplete)
        << "after " << cut << " bytes";
  }
  const auto whole = parseHookReply(kDenyReply + "trailing", false);
  ASSERT_EQ(whole.state, State::complete);
  EXPECT_EQ(whole.reply.status, 403);
  EXPECT_EQ(whole.reply.exitCode, 2);
  EXPECT_EQ(whole.reply.body, kDenyBody);

  const std::string untilClose = "HTTP/1.1 200 OK\r\n\r\nabc";
  EXPECT_EQ(parseHookReply(untilClose, false).state, State::incomplete);
  EXPECT_EQ(parseHookReply(untilClose, true).reply.body, "abc");
}

TEST(HookReply, AnEndlessHeaderIsRefusedBeforeTheConnectionEnds) {
  const std::string endless = "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(20000, 'a');
  EXPECT_EQ(parseHookReply(endless, false).state, State::malformed);
}

}  // namespace
}  // namespace tovix::hook_sender

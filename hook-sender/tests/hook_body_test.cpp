#include "hook-sender/hook_body.h"

#include <gtest/gtest.h>

#include "hook-sender/tests/case_label.h"

namespace tovix::hook_sender {
namespace {

struct SourceCase {
  const char* name;
  std::string_view body;
  std::string_view expected;  // the body sent with --source codex-cli
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class SourceInsertion : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceInsertion, AddsTheSourceOnlyToAnObjectThatLacksOne) {
  const auto& c = GetParam();
  EXPECT_EQ(withSource(c.body, HookBody::scan(c.body), "codex-cli"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, SourceInsertion,
    ::testing::Values(
        SourceCase{"Plain", R"({"hook_event_name":"Stop"})", R"({"source":"codex-cli","hook_event_name":"Stop"})"},
        SourceCase{"Empty", "{}", R"({"source":"codex-cli"})"},
        SourceCase{"EmptyWithSpace", " {\n } ", " {\"source\":\"codex-cli\"\n } "},
        SourceCase{"LeadingWhiteSpace", "\n\t {\"a\":1}\n", "\n\t {\"source\":\"codex-cli\",\"a\":1}\n"},
        SourceCase{"HasSource", R"({"a":1,"source":"cursor"})", R"({"a":1,"source":"cursor"})"},
        SourceCase{"HasEscapedSource", R"({"\u0073ource":null})", R"({"\u0073ource":null})"},
        SourceCase{"SourceOnlyNested", R"({"tool_input":{"source":"x"},"list":[{"source":1}]})",
                   R"({"source":"codex-cli","tool_input":{"source":"x"},"list":[{"source":1}]})"},
        SourceCase{"SourceOnlyAsValue", R"({"key":"source","k2":["source"]})",
                   R"({"source":"codex-cli","key":"source","k2":["source"]})"},
        SourceCase{"BracesInStrings", R"({"a":"}{\"source\":1}","b":"\\"})",
                   R"({"source":"codex-cli","a":"}{\"source\":1}","b":"\\"})"},
        SourceCase{"Array", R"([{"a":1}])", R"([{"a":1}])"},
        SourceCase{"Scalar", R"("text")", R"("text")"},
        SourceCase{"EmptyInput", "", ""},
        SourceCase{"Unclosed", R"({"a":{"b":1})", R"({"a":{"b":1})"},
        SourceCase{"UnterminatedString", R"({"a":"b})", R"({"a":"b})"},
        SourceCase{"TrailingGarbage", R"({"a":1} x)", R"({"a":1} x)"},
        SourceCase{"TwoObjects", R"({"a":1}{"b":2})", R"({"a":1}{"b":2})"},
        SourceCase{"BadEscapeInKey", R"({"\q":1})", R"({"\q":1})"},
        SourceCase{"ByteOrderMark", "\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HookNameCase {
  const char* name;
  std::string_view body;
  std::optional<std::string> hookEventName;
  bool permission;
};

void PrintTo(const HookNameCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class HookNameScan : public ::testing::TestWithParam<HookNameCase> {};

TEST_P(HookNameScan, FindsTheTopLevelHookName) {
  const auto& c = GetParam();
  const auto scan = HookBody::scan(c.body);
  EXPECT_EQ(scan.hookEventName, c.hookEventName);
  EXPECT_EQ(scan.isPermissionRequest(), c.permission);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, HookNameScan,
    ::testing::Values(
        HookNameCase{"Permission", R"({"session_id":"s","hook_event_name":"PermissionRequest"})",
                     "PermissionRequest", true},
        HookNameCase{"SpacedOut", "{ \"hook_event_name\" :\n \"PermissionRequest\" }", "PermissionRequest", true},
        HookNameCase{"EscapedKeyAndValue", R"({"hook\u005fevent_name":"Permission\u0052equest"})",
                     "PermissionRequest", true},
        HookNameCase{"LowerCaseP", R"({"hook_event_name":"permissionRequest"})", "permissionRequest", false},
        HookNameCase{"Other", R"({"hook_event_name":"Stop","tool_input":{"hook_event_name":"PermissionRequest"}})",
                     "Stop", false},
        HookNameCase{"OnlyNested", R"({"tool_input":{"hook_event_name":"PermissionRequest"}})", std::nullopt, false},
        HookNameCase{"OnlyAsValue", R"({"note":"hook_event_name","x":"PermissionRequest"})", std::nullopt, false},
        HookNameCase{"NotAString", R"({"hook_event_name":7,"x":"PermissionRequest"})", std::nullopt, false},
        HookNameCase{"LastOneCounts", R"({"hook_event_name":"Stop","hook_event_name":"PermissionRequest"})",
                     "PermissionRequest", true},
        HookNameCase{"NonAsciiEscape", R"({"hook_event_name":"Permission\u00e9"})", "Permission\xFF", false},
        HookNameCase{"ShortEscape", R"({"hook_event_name":"Permission\u00"})", std::nullopt, false},
        HookNameCase{"NotAnObject", R"([{"hook_event_name":"PermissionRequest"}])", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovix::hook_sender

#include "diagnostics/analytics_scrubber.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::diagnostics {
namespace {

TEST(AnalyticsScrubber, TakesFoldersTokensAndLinkQueriesOutOfText) {
  const AnalyticsScrubber scrubber("/home/alex/");
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"open /home/alex/projects/app failed", "open ~/projects/app failed"},
      {"/home/alex", "~"},
      {"/home/alexandra/notes and /home/bo/x", "/home/~/notes and /home/~/x"},
      {"/Users/sam/Library/x.plist", "/Users/~/Library/x.plist"},
      {"GET https://cdn.example.com/clip.mp4?X-Amz-Signature=abc&X-Amz-Expires=60 failed",
       "GET https://cdn.example.com/clip.mp4?[redacted] failed"},
      {"https://user:hunter2@example.com/path#frag", "https://example.com/path?[redacted]"},
      {"Authorization: Bearer abc.def-123", "Authorization: [redacted]"},
      {"refresh_token=r-1234 next", "refresh_token=[redacted] next"},
      {R"({"access_token": "plain"})", R"({"access_token": "[redacted]"})"},
      {"password: pa55", "password: [redacted]"},
      {"jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig_part here", "jwt [redacted] here"},
      {"key sk-ant-api03-abcdefghijklmnop", "key [redacted]"},
      {"ghp_abcdefghijklmnopqrstuvwxyz0123 leaked", "[redacted] leaked"},
      {"opaque Zm9vYmFyYmF6cXV4MTIzNDU2Nzg5MGFiY2RlZg end", "opaque [redacted] end"},
      // Ids the service sends on purpose, and plain words, stay.
      {"session 0B5E8E5C-1F7D-4C4A-9A55-6C1D2E3F4A5B", "session 0B5E8E5C-1F7D-4C4A-9A55-6C1D2E3F4A5B"},
      {"desktop_ide_extension_status_refreshed", "desktop_ide_extension_status_refreshed"},
      {"The operation couldn't be completed (code 7)", "The operation couldn't be completed (code 7)"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(scrubber.text(input), expected) << input;
}

TEST(AnalyticsScrubber, WithoutAUsableHomeOnlyThePatternsApply) {
  for (const auto* home : {"", "/"}) {
    const AnalyticsScrubber scrubber(home);
    EXPECT_EQ(scrubber.text("/var/log/x and /home/kim/y"), "/var/log/x and /home/~/y") << home;
  }
}

TEST(AnalyticsScrubber, ScrubsEveryStringAndEverySecretKeyAtEveryDepth) {
  const AnalyticsScrubber scrubber("/home/alex");
  const AnalyticsProperties input = {
      {"folder", "/home/alex/work"},
      {"count", 3},
      {"on", true},
      {"apiKey", "whatever"},
      {"nested", {{"hook_token", 42}, {"link", "https://x.io/a?sig=1"}, {"list", {"/home/alex", "ok"}}}},
      {"Authorization", "Basic dXNlcjpwYXNz"},
  };
  const AnalyticsProperties expected = {
      {"folder", "~/work"},
      {"count", 3},
      {"on", true},
      {"apiKey", "[redacted]"},
      {"nested", {{"hook_token", "[redacted]"}, {"link", "https://x.io/a?[redacted]"}, {"list", {"~", "ok"}}}},
      {"Authorization", "[redacted]"},
  };
  EXPECT_EQ(scrubber.properties(input), expected);
}

}  // namespace
}  // namespace tovix::diagnostics

#include "diagnostics/log_analytics_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace tovix::diagnostics {
namespace {

TEST(LogAnalyticsSink, WritesOneComponentLinePerEvent) {
  std::vector<std::pair<platform::LogStream, std::string>> lines;
  platform::LogCapture capture([&](platform::LogStream stream, const std::string& line) { lines.emplace_back(stream, line); });

  LogAnalyticsSink sink;
  sink.capture("desktop_agent_event", {{"source", "codex"}, {"hook_event_name", "Stop"}, {"count", 2}});
  sink.flush();

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, platform::LogStream::component);
  EXPECT_EQ(lines[0].second, R"([Analytics] desktop_agent_event {"count":2,"hook_event_name":"Stop","source":"codex"})");
}

}  // namespace
}  // namespace tovix::diagnostics

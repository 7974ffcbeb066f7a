// Credentials fed through every way into the diagnostic files and lines must
// come out of none of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "diagnostics/testing/files_on_disk.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "diagnostics/traffic_capture.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {
namespace {

using Value = TovixTimelineValue;

// Every credential below contains this mark, and nothing else does.
constexpr const char* kMark = "s3cr3t";

class SecretScrubTest : public ::testing::Test {
 protected:
  SecretScrubTest() { defaults.registerDefaults({{"analytics_enabled", true}}); }

  void expectNoCredentialAnywhere() {
    for (const auto& file : testing::filesUnder(folder.path())) {
      std::ifstream stream(file);
      std::stringstream content;
      content << stream.rdbuf();
      EXPECT_EQ(content.str().find(kMark), std::string::npos) << file << ":\n" << content.str();
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kMark), std::string::npos) << line;
    for (const auto& capture : sink.captures) {
      EXPECT_EQ(capture.properties.dump().find(kMark), std::string::npos) << capture.properties.dump();
    }
  }

  platform::testing::TempFolder folder;
  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  platform::Paths paths{folder.path()};
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  testing::RecordingAnalyticsSink sink;
};

TEST_F(SecretScrubTest, TimelineWritesNoCredentialToItsFilesOrItsEcho) {
  TovixDeveloperTimeline timeline({.enabled = true,
                                   .printsToStandardOutput = true,
                                   .recordsDiagnosticEvents = true,
                                   .directory = folder / "timeline",
                                   .maxFileBytes = 600,  // rotated generations are checked too
                                   .now = [] { return 1'750'000'000.0; },
                                   .uptime = [] { return 0.0; }});

  const Value::Object nested{
      {"file_path", Value("/home/s3cr3t-user/notes.txt")},
      {"headers", Value(Value::Object{{"Cookie", Value("sid=s3cr3t1")}, {"X-Api-Key", Value("s3cr3t2")}})}};
  TovixTimelineScope::withValue(TovixTimelineContext{"trace", "parent", "op"}, [&] {
    timeline.emit({"net.request"},
                  {.source = "http",
                   .level = TovixTimelineLevel::diagnostic,
                   .outcome = TovixTimelineOutcome::failure,
                   .reason = "401 for Authorization: Bearer s3cr3t3",
                   .from = "https://alice:s3cr3t4@example.com/",
                   .to = "https://cdn.example/a.png?X-Amz-Signature=s3cr3t5&w=2",
                   .details = {{"Authorization", Value("Bearer s3cr3t6")},
                               {"nested", Value(nested)},
                               {"items", Value(Value::Array{Value(Value::Object{{"token_id", Value("s3cr3t7")}})})},
                               {"message", Value(R"(body {"access_token":"s3cr3t8"})")},
                               {"links", Value(Value::Strings{"https://h/cb?code=s3cr3t9"})},
                               {"jwt_seen", Value("eyJhbGciOiJIUzI1NiJ9.eyJzIjoiMSJ9.s3cr3tA")},
                               {"prompt", Value("s3cr3tB")},
                               {"clipboard", Value(Value::Strings{"s3cr3tC"})}}});
  });
  for (int n = 0; n < 3; ++n) {
    timeline.emit({"auth.retry"}, {.source = "http", .details = {{"password", Value("s3cr3tD")}}});
  }
  timeline.flush();

  ASSERT_GT(testing::filesUnder(folder / "timeline").size(), 1u);
  expectNoCredentialAnywhere();
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(SecretScrubTest, BreadcrumbsWriteNoCredentialAndNoForgedLine) {
  DiagnosticBreadcrumbs breadcrumbs(folder.path(), loop.clock(), loop);
  breadcrumbs.mark("auth.callback", {{"access_token", "s3cr3t1"},
                                     {"redirect_url", "https://h/cb?code=s3cr3t2"},
                                     {"note", "Authorization: Bearer s3cr3t3\n2025-06-15T00:00:00.000Z forged"},
                                     {"link", "https://cdn/x?sig=s3cr3t4&X-Goog-Signature=s3cr3t5"},
                                     {"secret_count", 1}});
  loop.runPending();

  expectNoCredentialAnywhere();
  EXPECT_EQ(testing::linesOf(breadcrumbs.logURL()).size(), 1u);
}

TEST_F(SecretScrubTest, CrashDiagnosticsRecordNoCredential) {
  AnalyticsService analytics(
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()});
  CrashDiagnosticsService crashDiagnostics(defaults, analytics, loop, loop.clock(), "1.0", "1");
  crashDiagnostics.startCurrentRun(analytics.sessionId(), loop.clock().now());
  loop.advance(CrashDiagnosticsService::heartbeatInterval);
  crashDiagnostics.triggerAnalyticsTestCrash("token=s3cr3t1");
  crashDiagnostics.triggerAnalyticsTestCrash("Bearer s3cr3t2");
  crashDiagnostics.markCleanExit(loop.clock().now());

  ASSERT_EQ(sink.captures.size(), 2u);
  expectNoCredentialAnywhere();
}

TEST_F(SecretScrubTest, TrafficCleanupPrintsNothing) {
  testing::writeFile(folder / "traffic-s3cr3t", 1);
  testing::setModified(folder / "traffic-s3cr3t", loop.clock().now() - 3 * 86'400);
  TrafficCapture capture(folder.path(), loop.clock(), loop);
  capture.prepareStorage();
  loop.runPending();
  EXPECT_FALSE(std::filesystem::exists(folder / "traffic-s3cr3t"));
  expectNoCredentialAnywhere();
}

}  // namespace
}  // namespace tovix::diagnostics

#include "diagnostics/file_analytics_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {
namespace {

class FileAnalyticsSinkTest : public ::testing::Test {
 protected:
  std::vector<AnalyticsProperties> lines(const std::filesystem::path& path) const {
    std::vector<AnalyticsProperties> result;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) result.push_back(AnalyticsProperties::parse(line));
    return result;
  }
  std::vector<AnalyticsProperties> lines() const { return lines(file); }

  static mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
  }

  platform::testing::TempFolder folder;
  platform::ManualClock clock{1'741'946'400.5};
  std::filesystem::path file = folder / "data" / "tovix-desktop" / "analytics-events.jsonl";
  FileAnalyticsSink sink{file, clock};
};

TEST_F(FileAnalyticsSinkTest, DefaultFileIsInTheProgramsDataFolder) {
  platform::Paths paths(folder.path());
  paths.setDataHome(folder / "data");
  EXPECT_EQ(FileAnalyticsSink::defaultFile(paths), file);
}

TEST_F(FileAnalyticsSinkTest, WritesNothingBeforeSetUpOrWhileOptedOut) {
  sink.capture("desktop_app_launched", {{"n", 1}});
  sink.setUp("ANON");
  sink.optOut();
  sink.capture("desktop_app_launched", {{"n", 2}});
  sink.captureException({{"n", 3}});
  sink.identify("user", {{"n", 4}});
  EXPECT_FALSE(std::filesystem::exists(file));

  sink.optIn();
  sink.capture("desktop_app_launched", {{"n", 5}});
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]["properties"]["n"], 5);
}

TEST_F(FileAnalyticsSinkTest, WritesOneLinePerSendInAPrivateFile) {
  sink.setUp("ANON");
  sink.registerProperties({{"device", "linux_desktop"}, {"kept", 1}});
  sink.capture("desktop_app_launched", {{"kept", 2}});
  sink.captureException({{"error_type", "E"}});
  sink.identify("user-a", {{"email", "a@example.com"}});
  EXPECT_EQ(sink.distinctId(), "user-a");
  sink.capture("desktop_signed_in", {});
  sink.reset();
  EXPECT_EQ(sink.distinctId(), "ANON");
  sink.capture("desktop_app_launched", {});
  sink.flush();

  const std::vector<AnalyticsProperties> expected = {
      {{"type", "event"},
       {"event", "desktop_app_launched"},
       {"distinct_id", "ANON"},
       {"time", "2025-03-14T10:00:00.500Z"},
       {"properties", {{"device", "linux_desktop"}, {"kept", 2}}}},
      {{"type", "exception"},
       {"distinct_id", "ANON"},
       {"time", "2025-03-14T10:00:00.500Z"},
       {"properties", {{"device", "linux_desktop"}, {"kept", 1}, {"error_type", "E"}}}},
      {{"type", "identify"},
       {"distinct_id", "user-a"},
       {"time", "2025-03-14T10:00:00.500Z"},
       {"person_properties", {{"email", "a@example.com"}}}},
      {{"type", "event"},
       {"event", "desktop_signed_in"},
       {"distinct_id", "user-a"},
       {"time", "2025-03-14T10:00:00.500Z"},
       {"properties", {{"device", "linux_desktop"}, {"kept", 1}}}},
      {{"type", "event"},
       {"event", "desktop_app_launched"},
       {"distinct_id", "ANON"},
       {"time", "2025-03-14T10:00:00.500Z"},
       {"properties", AnalyticsProperties::object()}},
  };
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(file.parent_path()), 0700u);
}

TEST_F(FileAnalyticsSinkTest, AtTheCapTheFileMovesToDotOneAndANewOneStarts) {
  const auto lineBytes = [&] {
    FileAnalyticsSink probe(folder / "probe.jsonl", clock);
    probe.setUp("ANON");
    probe.capture("e", {{"i", 0}});
    return std::filesystem::file_size(folder / "probe.jsonl");
  }();
  FileAnalyticsSink capped(file, clock, 3 * lineBytes);
  capped.setUp("ANON");
  for (int i = 0; i < 8; ++i) capped.capture("e", {{"i", i}});

  auto previous = file;
  previous += ".1";
  const auto indexes = [&](const std::filesystem::path& path) {
    std::vector<int> result;
    for (const auto& line : lines(path)) result.push_back(line["properties"]["i"]);
    return result;
  };
  // 0-2 filled the first file, 3-5 the second, which became ".1" and took the first's place.
  EXPECT_EQ(indexes(previous), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(indexes(file), (std::vector<int>{6, 7}));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(previous), 0600u);
}

}  // namespace
}  // namespace tovix::diagnostics

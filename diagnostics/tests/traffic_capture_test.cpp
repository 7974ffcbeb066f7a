#include "diagnostics/traffic_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "diagnostics/testing/files_on_disk.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {
namespace {

constexpr double kHour = 3'600;

class TrafficCaptureTest : public ::testing::Test {
 protected:
  void age(const char* name, double hours) {
    testing::writeFile(folder / name, 4, 0644);
    testing::setModified(folder / name, clock.now() - hours * kHour);
  }

  platform::testing::TempFolder folder;
  platform::ManualClock clock;
  platform::ManualLoop loop;
};

TEST_F(TrafficCaptureTest, CleanupDeletesTrafficEntriesOlderThanTwoDaysAndRestrictsTheRest) {
  age("traffic-47h.log", 47);
  age("traffic-48h.log", 48);  // exactly at the cutoff: kept
  age("traffic-49h.log", 49);
  age("Traffic-old.log", 100);
  age("timeline-old.jsonl", 100);
  age(".traffic-hidden", 100);
  std::filesystem::create_directory(folder / "traffic-folder");
  testing::writeFile(folder / "traffic-folder" / "inside", 1);
  testing::setModified(folder / "traffic-folder", clock.now() - 49 * kHour);

  TrafficCapture capture(folder.path(), clock, loop);
  capture.prepareStorage();
  EXPECT_TRUE(std::filesystem::exists(folder / "traffic-49h.log"));  // nothing before the queue runs
  loop.runPending();

  EXPECT_EQ(testing::namesIn(folder.path()),
            (std::vector<std::string>{".traffic-hidden", "Traffic-old.log", "timeline-old.jsonl", "traffic-47h.log",
                                      "traffic-48h.log"}));
  EXPECT_EQ(testing::permissionsOf(folder / "traffic-47h.log"), 0600u);
  EXPECT_EQ(testing::permissionsOf(folder / "traffic-48h.log"), 0600u);
  EXPECT_EQ(testing::permissionsOf(folder / "Traffic-old.log"), 0644u);
  EXPECT_EQ(testing::permissionsOf(folder / ".traffic-hidden"), 0644u);
}

TEST_F(TrafficCaptureTest, OnlyTheFirstPreparationOfTheProcessCleansUp) {
  TrafficCapture capture(folder.path(), clock, loop);
  capture.prepareStorage();
  loop.runPending();
  age("traffic-late.log", 72);
  capture.prepareStorage();
  loop.runPending();
  EXPECT_TRUE(std::filesystem::exists(folder / "traffic-late.log"));
}

TEST_F(TrafficCaptureTest, MissingFolderEndsTheCleanupQuietly) {
  TrafficCapture::maintainStorage(folder / "absent", clock.now(), TrafficCapture::kRetentionDays);
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

}  // namespace
}  // namespace tovix::diagnostics

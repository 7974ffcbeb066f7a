#include "mascot/media/video_preparation_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovix::mascot {
namespace {

using Progress = VideoPreparationProgress;

TEST(VideoPreparationProgress, ValuesAreEqualOnlyWithTheSameStageAndData) {
  struct Case {
    Progress a;
    Progress b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {Progress::downloading(5, std::nullopt), Progress::downloading(5, 0), false},
      {Progress::downloading(5, std::nullopt), Progress::downloading(5, std::nullopt), true},
      {Progress::downloading(5, 10), Progress::downloading(6, 10), false},
      {Progress::ready(true), Progress::ready(false), false},
      {Progress::ready(true), Progress::ready(true), true},
      {Progress::queued(), Progress::checkingCache(), false},
      {Progress::validating(), Progress::preparingPlayback(), false},
      {Progress::failed(), Progress::failed(), true},
      {Progress(), Progress::checkingCache(), true},
  };
  for (const auto& [a, b, equal] : cases) EXPECT_EQ(a == b, equal);
}

TEST(VideoPreparationProgress, AFractionIsReportedInThousandthsCutToAWholeNumber) {
  EXPECT_EQ(Progress::downloadingFraction(0.4567), Progress::downloading(456, 1000));
  EXPECT_EQ(Progress::downloadingFraction(0), Progress::downloading(0, 1000));
  EXPECT_EQ(Progress::downloadingFraction(1), Progress::downloading(1000, 1000));
}

}  // namespace
}  // namespace tovix::mascot

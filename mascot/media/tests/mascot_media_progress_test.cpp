#include "mascot/media/mascot_media_progress.h"

#include <vector>

#include <gtest/gtest.h>

namespace tovix::mascot {
namespace {

TEST(MascotMediaProgress, CountsEndedFilesWholeAndRunningOnesByTheirClampedFraction) {
  std::vector<double> reports;
  MascotMediaProgress progress(3, [&reports](double fraction) { reports.push_back(fraction); });
  progress.report();
  progress.update(0, 0.5);
  progress.update(1, -2);
  progress.update(0, 1.5);
  progress.finish(0);
  // A late report of a file that ended changes nothing but is still passed on.
  progress.update(0, 0.1);
  progress.update(2, 0.5);
  progress.finish(2);
  progress.finish(1);
  EXPECT_EQ(reports, (std::vector<double>{0, 1.0 / 6, 1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 3, 0.5, 2.0 / 3, 1}));
}

}  // namespace
}  // namespace tovix::mascot

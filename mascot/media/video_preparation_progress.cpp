#include "mascot/media/video_preparation_progress.h"

namespace tovix::mascot {

VideoPreparationProgress VideoPreparationProgress::downloadingFraction(double fraction) {
  return downloading(static_cast<std::int64_t>(fraction * 1000), 1000);
}

}  // namespace tovix::mascot

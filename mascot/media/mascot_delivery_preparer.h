#pragma once

#include <functional>

#include "mascot/media/coordinated_video_download_outcome.h"
#include "mascot/media/mascot_clip_lengths.h"
#include "mascot/media/mascot_config_fetching.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/mascot_playable_delivery.h"
#include "mascot/media/mascot_prepared_delivery.h"
#include "platform/task.h"
#include "platform/executor.h"

namespace tovix::mascot {

class VideoCache;

// Makes a playable delivery ready on this machine: fetches its media into
// the video cache, renews expired links once from a fresh delivery of the
// same release, measures the clips and localizes the document. The services
// are the process's shared ones; all must outlive the preparations.
class MascotDeliveryPreparer {
 public:
  struct Services {
    const VideoCache& cache;
    const MascotDeliveryLibrary& library;
    MascotClipLengths& clipLengths;
    // Answers the fresh-delivery requests.
    MascotConfigFetching& fetcher;
    // Runs the blocking file checks, measurements and the save.
    platform::WorkQueue& background;
  };

  explicit MascotDeliveryPreparer(Services services) : services_(services) {}

  // Runs on the loop it is started on. `progress` gets the fraction done of
  // the first download of the media, from any thread. Never fails: whatever
  // could not be fetched is listed in the result's `missing`.
  platform::Task<MascotPreparedDelivery> prepare(MascotPlayableDelivery playable, VideoDownloadPriority priority,
                                                 std::function<void(double)> progress) const;

 private:
  // The fresh delivery of `playable`'s source when it has the current
  // document's shape, saved for its configuration; else nothing.
  platform::Task<std::optional<MascotDeliveryDocument>> freshDelivery(const MascotPlayableDelivery& playable,
                                                                     const MascotDeliveryDocument& current) const;

  Services services_;
};

}  // namespace tovix::mascot

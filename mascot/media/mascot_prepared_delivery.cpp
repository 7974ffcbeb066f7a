#include "mascot/media/mascot_prepared_delivery.h"

#include "mascot/media/mascot_delivery_localization.h"
#include "mascot/media/video_cache.h"
#include "platform/json_text.h"

namespace tovix::mascot {

std::string MascotPreparedDelivery::localizedText(const MascotDeliveryDocument& document,
                                                  const MascotClipTimings& timings, const VideoCache& cache) {
  MascotDeliveryDocument copy = document;
  copy.applyClipTimings(timings);
  localize(copy, player::LinkTrust::delivered(), cachedFileLinks(cache.cacheDir()));
  return platform::compactText(copy.root);
}

}  // namespace tovix::mascot

#include "mascot/media/mascot_media_loader_visibility_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "mascot/media/mascot_media_loader_timeline.h"
#include "platform/uuid.h"

namespace tovix::mascot {

MascotMediaLoaderVisibilityRecord::MascotMediaLoaderVisibilityRecord(const platform::Clock& clock, MakeID makeID)
    : clock_(clock),
      makeID_(makeID ? std::move(makeID) : MakeID([] { return platform::Uuid::random().text(); })),
      presentationId_(makeID_()) {}

void MascotMediaLoaderVisibilityRecord::appeared(const MascotMediaLoaderLogContext& context) {
  sequence_.check();
  if (shownSince_) return;
  shownSince_ = clock_.uptime();
  shownContext_ = context;
  MascotMediaLoaderTimeline::visibilityChanged(true, presentationId_, context, std::nullopt);
}

void MascotMediaLoaderVisibilityRecord::disappeared(const std::optional<VideoPreparationProgress>& progress) {
  sequence_.check();
  if (!shownSince_) return;
  const auto shownMilliseconds = std::max<std::int64_t>(
      0, static_cast<std::int64_t>(std::floor((clock_.uptime() - *shownSince_) * 1000)));
  MascotMediaLoaderTimeline::visibilityChanged(false, presentationId_, shownContext_->withProgress(progress),
                                               shownMilliseconds);
  shownSince_.reset();
  shownContext_.reset();
  presentationId_ = makeID_();
}

}  // namespace tovix::mascot

#pragma once

#include <optional>
#include <string>

#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/mascot_delivery_source.h"
#include "mascot/media/tovix_animation_config.h"

namespace tovix::mascot {

// The delivery document a mascot plays, before its media are fetched: the
// one the web service sent for this configuration when it is saved, else
// the configuration wrapped locally. Links are remote and no clip is timed.
struct MascotPlayableDelivery {
  // Upgraded.
  TovixAnimationConfig config;
  // Upgraded for the desktop players.
  MascotDeliveryDocument document;
  // Where a fresh delivery can be fetched; none for a wrapped configuration
  // and for a delivery saved without one.
  std::optional<MascotDeliverySource> source;
  // The mascot's identity across releases: the source's key, else "config:"
  // followed by the configuration's name.
  std::string mascotKey;

  // The saved delivery of the configuration's fingerprint in `library` when
  // there is a readable one, else the wrapped configuration. Reads at most
  // one file; never fails, logs nothing.
  static MascotPlayableDelivery resolve(const TovixAnimationConfig& config, const MascotDeliveryLibrary& library);
};

}  // namespace tovix::mascot

#pragma once

#include <map>
#include <optional>
#include <string>

#include "mascot/media/media_url.h"
#include "mascot/media/tovix_animation_edge.h"
#include "player/link_trust.h"

namespace tovix::mascot {

class MascotDeliveryDocument;

// The link of the clip each edge of a configuration plays here. A
// configuration names only HEVC files, which do not decode on this platform;
// the delivery document it came with may name an AV1 file for the same edge
// id, and that file is then the clip.
class PlayableClipLinks {
 public:
  // Each edge's own "hevc" link; delivered links only.
  PlayableClipLinks() : trust_(player::LinkTrust::delivered()) {}
  // The AV1 files the edges of `document` name (see
  // MascotDeliveryDocument::playableRendition), by edge id; other edges keep
  // their "hevc" link. Only links `trust` admits are used.
  static PlayableClipLinks of(const MascotDeliveryDocument& document, const player::LinkTrust& trust);

  // The edge's clip: the AV1 file named for its id, else its "hevc" link;
  // nothing when that is absent, not a URL or not admitted.
  std::optional<MediaURL> clip(const TovixAnimationEdge& edge) const;

 private:
  explicit PlayableClipLinks(player::LinkTrust trust) : trust_(std::move(trust)) {}

  player::LinkTrust trust_;
  std::map<std::string, MediaURL> av1ByEdgeId_;
};

}  // namespace tovix::mascot

#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "mascot/media/mascot_clip_timing.h"
#include "mascot/media/mascot_media_file.h"
#include "mascot/media/tovix_animation_config.h"
#include "player/link_trust.h"

namespace tovix::mascot {

// A delivery document as an untyped tree: the envelope, the runtime graph
// under "runtimeGraph" and, when delivered, the release and access details.
// Every reader is tolerant: a key that is missing or of another JSON type
// counts as absent. Changes touch only the keys they name.
class MascotDeliveryDocument {
 public:
  explicit MascotDeliveryDocument(nlohmann::json root) : root(std::move(root)) {}

  // Nothing unless the text is a JSON object with an object "runtimeGraph".
  static std::optional<MascotDeliveryDocument> read(std::string_view data);
  // The document of a plain configuration, marked "tovixMacWrapped".
  static MascotDeliveryDocument wrapping(const TovixAnimationConfig& config);

  // The file of an edge's videos object (or of one variant of it) that can
  // play here: the "av1" rendition whenever the edge names an AV1 file that
  // `trust` admits, else "hevc". Only AV1 decodes on this platform, so what
  // is listed, downloaded and cached is what can play.
  static std::string_view playableRendition(const nlohmann::json& videos, const player::LinkTrust& trust);

  std::optional<std::string> releaseId() const;
  std::optional<std::string> initialNode() const;
  // The inputs the graph's conditions read, and the edges' speed inputs.
  std::set<std::string> readInputNames() const;
  std::set<std::string> speedInputNames() const;
  // Every clip, thumbnail and sound the document needs, the starting pose's
  // loops first, one file per cache key. Links `trust` refuses are left out.
  std::vector<MascotMediaFile> mediaFiles(const player::LinkTrust& trust) const;
  // The release id and the link-blind graph as canonical text: equal for two
  // documents of the same release and graph, whatever their links.
  std::string shape() const;

  // The edges whose clip can be timed, in graph order: those with a string
  // "id" and a parsable link to the clip that plays here (see
  // playableRendition). Variants are not timed.
  std::vector<MascotClipTimingCandidate> clipTimingCandidates(const player::LinkTrust& trust) const;
  // Writes each timed edge's "duration", and its "speed" when the timing has
  // one; other edges and keys stay as they are.
  void applyClipTimings(const MascotClipTimings& timings);

  nlohmann::json root;

 private:
  const nlohmann::json& graph() const;
  // The graph's "edges" or "nodes" when every element is an object.
  std::vector<const nlohmann::json*> objects(const char* key) const;
};

}  // namespace tovix::mascot

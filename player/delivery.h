#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "player/link_trust.h"
#include "player/tovix_json.h"

namespace tovix::player {

// The player's tolerant reading of a delivery document, for the media side
// only: each edge's files, sound, movement and length, each pose's still,
// whether the mascot starts by itself and when its signed links expire. The
// engine reads the graph logic itself; this reads no conditions, inputs or
// versions. Links that `LinkTrust` refuses count as absent.
class Delivery {
 public:
  enum class Codec { hevc, av1 };

  struct Variant {
    std::int64_t size = 0;
    std::string file;
    friend bool operator==(const Variant&, const Variant&) = default;
  };

  struct Sound {
    std::string url;
    double volume = 1.0;  // within 0 to 1
    bool loop = false;
    friend bool operator==(const Sound&, const Sound&) = default;
  };

  struct Edge {
    std::optional<std::string> source;
    std::optional<std::string> target;
    bool isLoop = false;
    std::optional<std::string> file;
    std::vector<Variant> variants;  // ascending by size
    std::optional<Sound> sound;
    std::optional<TovixJSON> movement;
    bool hasAudio = false;
    double duration = 0;
    // The rendition `file` and `variants` are in: AV1 whenever the document
    // names an AV1 file for the edge. Only AV1 decodes here, so an edge whose
    // codec is HEVC is unplayable and its slot answers not-ready. The one-clip
    // document names its file under HEVC whatever it holds; the stage goes by
    // the file's contents there.
    Codec codec = Codec::hevc;
    friend bool operator==(const Edge&, const Edge&) = default;
  };

  // The file to load for an edge and the media cache's key for it: the edge
  // id for the main file, "<edge>@<size>" for a variant. The key holds no
  // link, so a renewed link finds the same cached file.
  struct FileChoice {
    std::string url;
    std::string key;
    friend bool operator==(const FileChoice&, const FileChoice&) = default;
  };

  std::map<std::string, Edge> edges;
  std::map<std::string, std::string> stills;  // node id -> still image link
  bool autoPlay = true;
  std::optional<platform::Date> expiresAt;
  std::optional<std::string> shape;

  // Reads the document; throws platform::DecodingError when its required
  // structure is missing. No I/O, no clock.
  Delivery(std::string_view json, const LinkTrust& trust);

  std::optional<FileChoice> file(std::string_view edge, std::optional<double> pixels) const;

  // Both have a shape and the shapes are equal byte for byte.
  bool sameRelease(const Delivery& other) const;

  // Adopts the renewed links of `renewed`, which the caller has found to be
  // the same release: files, variants and sounds of shared edges, stills and
  // the expiry. Everything else stays.
  void takeLinks(const Delivery& renewed);

  static std::optional<std::string> shapeOf(std::string_view json);

  // The complete document of one local clip looping on one pose, as compact
  // JSON; empty when it cannot be written (a relative path, a length that is
  // not finite).
  static std::string clip(const std::filesystem::path& file, double seconds, bool voiced);
};

}  // namespace tovix::player

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/mascot_media_file.h"
#include "player/link_trust.h"

namespace tovix::mascot {

// The link of a media file's local copy; nothing leaves the remote link.
using LocalMediaLink = std::function<std::optional<std::string>(const MediaURL& link, MascotMediaKind kind)>;

// Rewrites, in place, the links of the playable rendition of every clip and
// of its variants, of the sounds and of the pose thumbnails to the links
// `transform` gives. Only links `trust` admits are rewritten, so a delivered
// document never has its `file:` links carried into a document the program
// then trusts as its own. Every other key stays; without a graph object the
// root gains an empty one.
void localize(MascotDeliveryDocument& document, const player::LinkTrust& trust, const LocalMediaLink& transform);

// The transform to the files of the video cache: the `file:` link of the
// link's stable cache key in `cacheFolder`, whether or not the file is there
// yet. Nothing unless the link lies inside the folder, so a document
// localized with it reads in full with `LinkTrust::madeHere(cacheFolder)`.
LocalMediaLink cachedFileLinks(std::filesystem::path cacheFolder);

}  // namespace tovix::mascot

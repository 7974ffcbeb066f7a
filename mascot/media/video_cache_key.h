#pragma once

#include <string>

#include "mascot/media/media_url.h"

namespace tovix::mascot {

// The name of a link's file in the video cache: the first 16 bytes of the
// SHA-256 of host and decoded path as 32 lower-case hex digits, plus the
// path's extension when it is 1 to 10 ASCII letters and digits (any other
// extension is left off, so a key is always a safe file name). Scheme, port,
// credentials, query and fragment do not count, so a re-signed link keeps
// its key.
std::string stableCacheKey(const MediaURL& url);

}  // namespace tovix::mascot

#pragma once

#include <cstddef>
#include <string_view>

namespace tovix::apps {

// An identifier apps may share with the runtime: not empty, at most
// `maxLength` characters of [a-zA-Z0-9._:-], and not starting with the
// runtime's reserved "__tovix".
bool isValidSharedIdentifier(std::string_view text, std::size_t maxLength);

}  // namespace tovix::apps

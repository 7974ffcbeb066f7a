#pragma once

#include <cstddef>
#include <string_view>

namespace tovix::engine {

// Length of the well-formed UTF-8 sequence at the start of `text` (no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0 when there is
// none.
std::size_t utf8_sequence_length(std::string_view text);

bool is_valid_utf8(std::string_view text);

}  // namespace tovix::engine

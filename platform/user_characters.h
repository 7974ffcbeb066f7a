#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovix::platform {

// Counting and cutting UTF-8 text by user-perceived characters, so an accented
// letter or an emoji of several code points counts as one.
std::size_t characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace tovix::platform

#pragma once

#include <string_view>
#include <vector>

namespace tovix::agents {

// The lines of `text`: "\r\n", "\n" and "\r" each end one, and the text after
// the last break (empty when the text ends with one) is the last line.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace tovix::agents

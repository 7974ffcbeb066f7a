#pragma once

#include <string>
#include <string_view>

namespace tovix::agents {

// The last component of `path` read as a file path: trailing slashes are
// ignored ("/work/app/" gives "app"), a path of slashes alone gives "/", and
// empty text stays empty.
std::string lastPathComponent(std::string_view path);

}  // namespace tovix::agents

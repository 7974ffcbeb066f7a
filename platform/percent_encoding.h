#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::platform {

// The bytes `text` spells with its %XX escapes decoded; none when an escape
// is broken. The caller decides which decoded bytes it accepts.
std::optional<std::string> percentDecoded(std::string_view text);

// `text` with every byte but the unreserved ones (letters, digits, "-", ".",
// "_", "~") written as %XX in upper-case hex: safe as one path segment or one
// query value.
std::string percentEncodedComponent(std::string_view text);
// The same, keeping "/": safe as a whole path.
std::string percentEncodedPath(std::string_view text);

}  // namespace tovix::platform

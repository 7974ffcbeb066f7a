#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tovix::hook_sender {

// `text` without leading and trailing characters from `characters`.
std::string_view trimmed(std::string_view text, std::string_view characters);

// The value of `text` when it is decimal digits only, without sign, and at most `max`.
std::optional<std::size_t> decimal(std::string_view text, std::size_t max);

}  // namespace tovix::hook_sender

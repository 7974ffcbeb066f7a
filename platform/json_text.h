#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tovix::platform {

// Parses JSON text; nothing when it is not JSON or nests deeper than
// kMaxJsonDepth. Never throws.
std::optional<nlohmann::json> parseJson(std::string_view text);
// The same, keeping members in the order the text has them.
std::optional<nlohmann::ordered_json> parseOrderedJson(std::string_view text);

// One line without spaces, members in their stored order. Bytes that are not
// UTF-8 in strings are written as U+FFFD instead of failing.
std::string compactText(const nlohmann::ordered_json& value);
std::string compactText(const nlohmann::json& value);

// One line without spaces, members of every object sorted by key, byte by
// byte: equal values always give equal text, to hash or compare.
std::string canonicalText(const nlohmann::ordered_json& value);
std::string canonicalText(const nlohmann::json& value);

}  // namespace tovix::platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::apps {

// The user's own words for a step as a flow keeps them: trimmed of white space
// and line breaks, at most 32 characters; none when nothing is left.
std::optional<std::string> normalizedOwnWords(const std::optional<std::string>& words);

// Own words as a camel-case mascot action name: transliterated to Latin,
// folded (lower case, no accents), split at every character that is not an
// ASCII letter or digit, joined in camel case, "do" in front of a leading
// digit, at most 48 characters. None when no letter or digit is left.
std::optional<std::string> ownWordsActionName(std::string_view text);

}  // namespace tovix::apps

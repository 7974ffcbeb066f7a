#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::platform {

// True for the Unicode white space and line breaks: U+0009 to U+000D, U+0020,
// U+0085, and the space, line and paragraph separators (U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool isWhitespaceOrNewline(char32_t scalar);

// `text` without the white space and line breaks (as above) at both ends.
// The text is UTF-8; bytes that are not valid UTF-8 are kept, never trimmed.
std::string_view trimWhitespaceAndNewlines(std::string_view text);

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when there is none (a stray continuation byte, a cut-off sequence, an
// overlong form, a surrogate, a code point past U+10FFFF, or no text).
std::size_t utf8SequenceLength(std::string_view text);

// Whether `text` is well-formed UTF-8 throughout.
bool isValidUtf8(std::string_view text);

// `text` with each of its maximal runs of bytes that are not UTF-8 (a stray
// continuation byte, a cut-off sequence, an overlong form, a surrogate, a
// code point past U+10FFFF) replaced by U+FFFD, as Unicode recommends.
std::string validUtf8(std::string_view text);

// `text` with its letters lower-cased where that matters for comparing it
// with ASCII keywords: the ASCII letters, and the Kelvin sign U+212A, whose
// lower case is the ASCII "k". Every other byte is kept as it is; no other
// character lower-cases to ASCII alone, so a comparison with an ASCII keyword
// gives what a full Unicode lower-casing would give.
std::string lowercasedForMatching(std::string_view text);

// `text` upper-cased or lower-cased by the Unicode case rules of no
// particular language.
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

// `text` in Unicode's canonical composed form (NFC), so that canonically
// equivalent texts have the same bytes. Bytes that are not UTF-8 become
// U+FFFD, as in validUtf8.
std::string canonicallyComposed(std::string_view text);

// A whole number written in decimal: one optional "+" or "-", then digits
// only, within the signed 64-bit range. Nothing for anything else.
std::optional<std::int64_t> parseSignedDecimal(std::string_view text);

}  // namespace tovix::platform

#include "platform/text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cstddef>

namespace tovix::platform {

bool isWhitespaceOrNewline(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {

// The length of the white space or line break whose UTF-8 form starts at
// `i`, or 0. Every such character takes at most three bytes.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
  const std::size_t left = text.size() - i;
  const char32_t b0 = byte(0);
  if (b0 < 0x80) return isWhitespaceOrNewline(b0) ? 1 : 0;
  const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
  // Overlong forms (a scalar written with more bytes than it needs) are not
  // valid UTF-8 and are never white space.
  if ((b0 & 0xE0) == 0xC0 && left >= 2 && continuation(1)) {
    const char32_t scalar = ((b0 & 0x1F) << 6) | (byte(1) & 0x3F);
    return scalar >= 0x80 && isWhitespaceOrNewline(scalar) ? 2 : 0;
  }
  if ((b0 & 0xF0) == 0xE0 && left >= 3 && continuation(1) && continuation(2)) {
    const char32_t scalar = ((b0 & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return scalar >= 0x800 && isWhitespaceOrNewline(scalar) ? 3 : 0;
  }
  return 0;
}

// The UTF-8 length of the white space or line break that ends `text`, or 0.
// A lead byte is never a continuation byte, so matching the whole sequence
// at the end cannot cut a longer character in two.
std::size_t whitespaceLengthBeforeEnd(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const std::size_t start = text.size() - length;
    if (whitespaceLengthAt(text, start) == length) return length;
  }
  return 0;
}

}  // namespace

std::string_view trimWhitespaceAndNewlines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = whitespaceLengthAt(text, 0);
    if (length == 0) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    const std::size_t length = whitespaceLengthBeforeEnd(text);
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return text;
}

std::string lowercasedForMatching(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      result.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if (text.substr(i, 3) == "\xE2\x84\xAA") {  // U+212A KELVIN SIGN
      result.push_back('k');
      i += 2;
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::optional<std::int64_t> parseSignedDecimal(std::string_view text) {
  const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
  const auto digits = text.substr(signed_ ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // from_chars takes a leading '-' but not a '+'.
  const auto number = text.front() == '-' ? text : digits;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::size_t utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto within = [&](std::size_t i, unsigned char low, unsigned char high) {
    const auto byte = static_cast<unsigned char>(text[i]);
    return byte >= low && byte <= high;
  };
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return text.size() >= 2 && within(1, 0x80, 0xBF) ? 2 : 0;
  // The bounds of the second byte rule out overlong forms, surrogates and
  // code points past U+10FFFF.
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (text.size() < 3) return 0;
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (text.size() < 4) return 0;
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

bool isValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

namespace {
icu::UnicodeString unicodeText(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}
}  // namespace

std::string validUtf8(std::string_view text) {
  std::string valid;
  unicodeText(text).toUTF8String(valid);
  return valid;
}

std::string uppercased(std::string_view text) {
  std::string result;
  unicodeText(text).toUpper(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

std::string lowercased(std::string_view text) {
  std::string result;
  unicodeText(text).toLower(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

std::string canonicallyComposed(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return validUtf8(text);
  const auto normalized = nfc->normalize(unicodeText(text), status);
  if (U_FAILURE(status)) return validUtf8(text);
  std::string composed;
  normalized.toUTF8String(composed);
  return composed;
}

}  // namespace tovix::platform

#include "platform/user_characters.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace tovix::platform {

namespace {

// Calls `visit` with the UTF-16 offset of each character's end until it returns false.
template <class Visit>
void forEachCharacterEnd(const icu::UnicodeString& text, Visit visit) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) {
    // Without break rules every code point counts as a character.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
      if (!visit(text.moveIndex32(i, 1))) return;
    }
    return;
  }
  it->setText(text);
  it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next()) {
    if (!visit(end)) return;
  }
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  forEachCharacterEnd(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
                      [&](int32_t) {
                        ++count;
                        return true;
                      });
  return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  int32_t cut = 0;
  std::size_t taken = 0;
  forEachCharacterEnd(unicode, [&](int32_t end) {
    if (taken == count) return false;
    ++taken;
    cut = end;
    return true;
  });
  std::string result;
  unicode.tempSubString(0, cut).toUTF8String(result);
  return result;
}

}  // namespace tovix::platform

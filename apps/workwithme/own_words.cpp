#include "apps/workwithme/own_words.h"

#include <unicode/brkiter.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

#include "platform/text.h"
#include "platform/user_characters.h"

namespace tovix::apps {
namespace {

constexpr std::size_t kOwnWordsLength = 32;
constexpr std::size_t kActionNameLength = 48;

// Latin script, then without accents and folded to lower case, as a
// case- and diacritic-insensitive comparison sees the text.
icu::UnicodeString latinFolded(std::string_view text) {
  icu::UnicodeString value =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> toLatin(
      icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
  if (U_SUCCESS(status) && toLatin) toLatin->transliterate(value);
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> stripMarks(
      icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
  if (U_SUCCESS(status) && stripMarks) stripMarks->transliterate(value);
  value.foldCase();
  return value;
}

bool isAsciiAlnum(UChar32 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::vector<std::string> asciiWords(const icu::UnicodeString& text) {
  std::vector<std::string> words(1);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !characters) return {};
  characters->setText(text);
  for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
       start = end, end = characters->next()) {
    const UChar32 c = text.char32At(start);
    if (end - start == 1 && isAsciiAlnum(c)) {
      words.back().push_back(static_cast<char>(c));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

}  // namespace

std::optional<std::string> normalizedOwnWords(const std::optional<std::string>& words) {
  if (!words) return std::nullopt;
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(*words);
  if (trimmed.empty()) return std::nullopt;
  return platform::firstCharacters(trimmed, kOwnWordsLength);
}

std::optional<std::string> ownWordsActionName(std::string_view text) {
  const std::vector<std::string> words = asciiWords(latinFolded(text));
  if (words.empty()) return std::nullopt;
  std::string name = words.front();
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string word = words[i];
    if (word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    name += word;
  }
  if (name[0] >= '0' && name[0] <= '9') name = "do" + name;
  return name.substr(0, kActionNameLength);
}

}  // namespace tovix::apps

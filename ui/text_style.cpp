#include "ui/text_style.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tovix::ui {

std::string casedText(std::string_view text, std::optional<TextCase> textCase) {
  if (!textCase) return std::string(text);
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  if (*textCase == TextCase::uppercase) {
    unicode.toUpper(icu::Locale::getRoot());
  } else {
    unicode.toLower(icu::Locale::getRoot());
  }
  std::string result;
  unicode.toUTF8String(result);
  return result;
}

}  // namespace tovix::ui

#include "ui/text_style.h"

#include "platform/text.h"

namespace tovix::ui {

std::string casedText(std::string_view text, std::optional<TextCase> textCase) {
  if (!textCase) return std::string(text);
  return *textCase == TextCase::uppercase ? platform::uppercased(text) : platform::lowercased(text);
}

}  // namespace tovix::ui

#include "app/hotkeys/keyboard_layout.h"

#include <array>

#include "app/hotkeys/mac_key_code.h"
#include "platform/text.h"

namespace tovix::app {

std::int64_t detectKeyCodeForM(const KeyboardLayout& layout) {
  constexpr std::array candidates{mac_key_code::m, mac_key_code::semicolon, mac_key_code::k, mac_key_code::j};
  for (std::int64_t candidate : candidates) {
    std::optional<std::string> text = layout.typedText(candidate);
    if (text && platform::lowercasedForMatching(*text) == "m") return candidate;
  }
  return mac_key_code::m;
}

}  // namespace tovix::app

#include "app/hotkeys/us_keyboard_layout.h"

#include "platform/x11_key_table.h"

namespace tovix::app {

namespace {

// X11 gives the printable ASCII characters their own value as keysym, and
// the keypad's digits and operators that value plus 0xff80.
constexpr std::uint32_t kKeypadOffset = 0xff80;
constexpr std::uint32_t kFirstKeypadCharacter = 0xffaa;  // keypad *
constexpr std::uint32_t kLastKeypadCharacter = 0xffbd;   // keypad =

std::optional<char> asciiCharacter(std::uint32_t keysym) {
  if (keysym >= kFirstKeypadCharacter && keysym <= kLastKeypadCharacter) keysym -= kKeypadOffset;
  if (keysym < 0x20 || keysym > 0x7e) return std::nullopt;
  return static_cast<char>(keysym);
}

}  // namespace

std::optional<std::string> UsKeyboardLayout::typedText(std::int64_t keyCode) const {
  std::optional<std::uint32_t> keysym = platform::X11KeyTable::keysym(keyCode);
  if (!keysym) return std::nullopt;
  std::optional<char> character = asciiCharacter(*keysym);
  if (!character) return std::nullopt;
  return std::string(1, *character);
}

}  // namespace tovix::app

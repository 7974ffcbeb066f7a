#pragma once

#include <cstdint>
#include <optional>

namespace tovix::platform {

// The one translation between stored shortcuts and X11: key codes name a key
// by its position on a US keyboard, which becomes the keysym that position
// types on a US layout; Command, Option, Control and Shift become Super
// (Mod4), Alt (Mod1), Ctrl and Shift.
class X11KeyTable {
 public:
  X11KeyTable() = delete;

  // None for a key code the table does not know.
  static std::optional<std::uint32_t> keysym(std::int64_t keyCode);
  // The inverse; letters are found by either case.
  static std::optional<std::int64_t> keyCode(std::uint32_t keysym);

  // X11 modifier state bits for the four modifier bits of `flags`.
  static std::uint32_t x11Modifiers(std::uint64_t flags);
  // The four modifier bits for an X11 state; other state bits (Num Lock,
  // Caps Lock, buttons) are ignored.
  static std::uint64_t eventFlags(std::uint32_t x11State);
  // The modifier bit a modifier key holds down, by its keysym (left and right
  // keys alike, Meta as Alt); 0 for every other key.
  static std::uint64_t modifierFlag(std::uint32_t keysym);
};

}  // namespace tovix::platform

#include "app/x11_key_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/hotkeys/event_flags.h"

namespace tovix::app {

namespace {

struct KeyEntry {
  std::int64_t keyCode;
  std::uint32_t keysym;
};

// Keysym values as X11 defines them; printable ASCII keys use their character.
constexpr KeyEntry kKeys[] = {
    {0, 'a'},        {1, 's'},        {2, 'd'},        {3, 'f'},        {4, 'h'},        {5, 'g'},
    {6, 'z'},        {7, 'x'},        {8, 'c'},        {9, 'v'},        {11, 'b'},       {12, 'q'},
    {13, 'w'},       {14, 'e'},       {15, 'r'},       {16, 'y'},       {17, 't'},       {18, '1'},
    {19, '2'},       {20, '3'},       {21, '4'},       {22, '6'},       {23, '5'},       {24, '='},
    {25, '9'},       {26, '7'},       {27, '-'},       {28, '8'},       {29, '0'},       {30, ']'},
    {31, 'o'},       {32, 'u'},       {33, '['},       {34, 'i'},       {35, 'p'},       {36, 0xff0d},
    {37, 'l'},       {38, 'j'},       {39, '\''},      {40, 'k'},       {41, ';'},       {42, '\\'},
    {43, ','},       {44, '/'},       {45, 'n'},       {46, 'm'},       {47, '.'},       {48, 0xff09},
    {49, ' '},       {50, '`'},       {51, 0xff08},    {53, 0xff1b},    {65, 0xffae},    {67, 0xffaa},
    {69, 0xffab},    {71, 0xff0b},    {75, 0xffaf},    {76, 0xff8d},    {78, 0xffad},    {81, 0xffbd},
    {82, 0xffb0},    {83, 0xffb1},    {84, 0xffb2},    {85, 0xffb3},    {86, 0xffb4},    {87, 0xffb5},
    {88, 0xffb6},    {89, 0xffb7},    {91, 0xffb8},    {92, 0xffb9},    {96, 0xffc2},    {97, 0xffc3},
    {98, 0xffc4},    {99, 0xffc0},    {100, 0xffc5},   {101, 0xffc6},   {103, 0xffc8},   {109, 0xffc7},
    {111, 0xffc9},   {114, 0xff63},   {115, 0xff50},   {116, 0xff55},   {117, 0xffff},   {118, 0xffc1},
    {119, 0xff57},   {120, 0xffbf},   {121, 0xff56},   {122, 0xffbe},   {123, 0xff51},   {124, 0xff53},
    {125, 0xff54},   {126, 0xff52},   {105, 0xffca},   {107, 0xffcb},   {113, 0xffcc},   {106, 0xffcd},
    {64, 0xffce},
};

// X11's ShiftMask, ControlMask, Mod1Mask (Alt) and Mod4Mask (Super).
constexpr std::array<std::pair<std::uint64_t, std::uint32_t>, 4> kModifiers{{
    {event_flags::shift, 1U << 0},
    {event_flags::control, 1U << 2},
    {event_flags::option, 1U << 3},
    {event_flags::command, 1U << 6},
}};

// X11 names upper-case letters apart; a shortcut's key is the key itself.
constexpr std::uint32_t lowercased(std::uint32_t keysym) {
  return keysym >= 'A' && keysym <= 'Z' ? keysym - 'A' + 'a' : keysym;
}

}  // namespace

std::optional<std::uint32_t> X11KeyTable::keysym(std::int64_t keyCode) {
  auto found = std::ranges::find(kKeys, keyCode, &KeyEntry::keyCode);
  if (found == std::ranges::end(kKeys)) return std::nullopt;
  return found->keysym;
}

std::optional<std::int64_t> X11KeyTable::keyCode(std::uint32_t keysym) {
  auto found = std::ranges::find(kKeys, lowercased(keysym), &KeyEntry::keysym);
  if (found == std::ranges::end(kKeys)) return std::nullopt;
  return found->keyCode;
}

std::uint32_t X11KeyTable::x11Modifiers(std::uint64_t flags) {
  std::uint32_t state = 0;
  for (auto [flag, x11] : kModifiers) {
    if (flags & flag) state |= x11;
  }
  return state;
}

std::uint64_t X11KeyTable::eventFlags(std::uint32_t x11State) {
  std::uint64_t flags = 0;
  for (auto [flag, x11] : kModifiers) {
    if (x11State & x11) flags |= flag;
  }
  return flags;
}

}  // namespace tovix::app

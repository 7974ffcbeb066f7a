#include "ui/qt/qt_key_table.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <utility>

#include "ui/key_codes.h"

namespace tovix::ui {

namespace {

// Qt key -> the stored code, in code order. Letters and punctuation are
// matched by the character on the key, as on a US layout.
constexpr auto keyCodes = std::to_array<std::pair<int, int>>({
    {Qt::Key_A, key::a}, {Qt::Key_S, 1}, {Qt::Key_D, 2}, {Qt::Key_F, 3}, {Qt::Key_H, 4}, {Qt::Key_G, 5},
    {Qt::Key_Z, 6}, {Qt::Key_X, 7}, {Qt::Key_C, 8}, {Qt::Key_V, 9}, {Qt::Key_B, 11}, {Qt::Key_Q, 12}, {Qt::Key_W, 13},
    {Qt::Key_E, 14}, {Qt::Key_R, 15}, {Qt::Key_Y, 16}, {Qt::Key_T, 17}, {Qt::Key_1, 18}, {Qt::Key_2, 19},
    {Qt::Key_3, 20}, {Qt::Key_4, 21}, {Qt::Key_6, 22}, {Qt::Key_5, 23}, {Qt::Key_Equal, 24}, {Qt::Key_9, 25},
    {Qt::Key_7, 26}, {Qt::Key_Minus, 27}, {Qt::Key_8, 28}, {Qt::Key_0, 29}, {Qt::Key_BracketRight, 30},
    {Qt::Key_O, 31}, {Qt::Key_U, 32}, {Qt::Key_BracketLeft, 33}, {Qt::Key_I, 34}, {Qt::Key_P, 35},
    {Qt::Key_Return, key::returnKey}, {Qt::Key_L, 37}, {Qt::Key_J, 38}, {Qt::Key_Apostrophe, 39}, {Qt::Key_K, 40},
    {Qt::Key_Semicolon, 41}, {Qt::Key_Backslash, 42}, {Qt::Key_Comma, 43}, {Qt::Key_Slash, 44}, {Qt::Key_N, 45},
    {Qt::Key_M, 46}, {Qt::Key_Period, 47}, {Qt::Key_Tab, key::tab}, {Qt::Key_Backtab, key::tab},
    {Qt::Key_Space, key::space}, {Qt::Key_QuoteLeft, 50}, {Qt::Key_Backspace, key::backspace},
    {Qt::Key_Escape, key::escape}, {Qt::Key_Enter, key::keypadEnter}, {Qt::Key_Home, key::home},
    {Qt::Key_PageUp, key::pageUp}, {Qt::Key_Delete, key::forwardDelete}, {Qt::Key_End, key::end},
    {Qt::Key_PageDown, key::pageDown}, {Qt::Key_Left, key::left}, {Qt::Key_Right, key::right},
    {Qt::Key_Down, key::down}, {Qt::Key_Up, key::up},
});

constexpr auto modifierBits = std::to_array<std::pair<Qt::KeyboardModifier, unsigned long>>({
    {Qt::ShiftModifier, key::shift},
    {Qt::ControlModifier, key::command},
    {Qt::MetaModifier, key::control},
    {Qt::AltModifier, key::option},
});

}  // namespace

KeyEvent keyEventFrom(const QKeyEvent& event) {
  KeyEvent out{key::unknown, 0, event.text().toStdString()};
  const auto found = std::ranges::find(keyCodes, event.key(), &std::pair<int, int>::first);
  if (found != keyCodes.end()) out.keyCode = found->second;
  for (const auto& [qt, bit] : modifierBits) {
    if (event.modifiers().testFlag(qt)) out.modifierFlags |= bit;
  }
  // Backtab is Shift-Tab, whether or not the platform reports the Shift with it.
  if (event.key() == Qt::Key_Backtab) out.modifierFlags |= key::shift;
  return out;
}

}  // namespace tovix::ui

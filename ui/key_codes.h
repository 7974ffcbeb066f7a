#pragma once

namespace tovix::ui {

// The key codes and modifier bits KeyEvent carries. They are the codes stored
// shortcuts and settings were written with, so they never change.
namespace key {

inline constexpr int unknown = -1;  // a key no code stands for; its characters still count

inline constexpr int a = 0;
inline constexpr int x = 7;
inline constexpr int c = 8;
inline constexpr int v = 9;
inline constexpr int returnKey = 36;
inline constexpr int tab = 48;
inline constexpr int space = 49;
inline constexpr int backspace = 51;
inline constexpr int escape = 53;
inline constexpr int keypadEnter = 76;
inline constexpr int home = 115;
inline constexpr int pageUp = 116;
inline constexpr int forwardDelete = 117;
inline constexpr int end = 119;
inline constexpr int pageDown = 121;
inline constexpr int left = 123;
inline constexpr int right = 124;
inline constexpr int down = 125;
inline constexpr int up = 126;

inline constexpr unsigned long shift = 0x20000;
inline constexpr unsigned long control = 0x40000;
inline constexpr unsigned long option = 0x80000;
inline constexpr unsigned long command = 0x100000;

}  // namespace key

}  // namespace tovix::ui

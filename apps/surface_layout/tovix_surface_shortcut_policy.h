#pragma once

#include <cstdint>

namespace tovix::apps {

// The keys a surface's shortcuts map to commands, as a set of single-bit
// options over a 32-bit raw value. The empty set maps no key.
class TovixSurfaceShortcutPolicy {
 public:
  // The commands that may be produced.
  static const TovixSurfaceShortcutPolicy next;
  static const TovixSurfaceShortcutPolicy previous;
  static const TovixSurfaceShortcutPolicy confirm;
  static const TovixSurfaceShortcutPolicy exit;
  static const TovixSurfaceShortcutPolicy select;
  static const TovixSurfaceShortcutPolicy focus;
  static const TovixSurfaceShortcutPolicy expand;
  static const TovixSurfaceShortcutPolicy collapse;
  // Which keys are live: Tab and the arrows navigate (with next, previous);
  // plain Return or keypad Enter confirms (with confirm); plain Escape exits
  // (with exit).
  static const TovixSurfaceShortcutPolicy navigationKeys;
  static const TovixSurfaceShortcutPolicy returnKey;
  static const TovixSurfaceShortcutPolicy escapeKey;
  // Read by the keyboard tap itself: a double tap of the double-tap modifier
  // confirms instead of opening the app menu; keys are ignored for a moment
  // after the surface starts to receive them.
  static const TovixSurfaceShortcutPolicy doubleTapConfirm;
  static const TovixSurfaceShortcutPolicy appearanceGuard;
  // The user's configured card shortcuts apply (digits, focus, confirm,
  // dismiss, expand, collapse) while they are enabled.
  static const TovixSurfaceShortcutPolicy cardShortcuts;

  constexpr TovixSurfaceShortcutPolicy() = default;
  constexpr explicit TovixSurfaceShortcutPolicy(std::uint32_t rawValue) : rawValue_(rawValue) {}

  constexpr std::uint32_t rawValue() const { return rawValue_; }
  constexpr bool isEmpty() const { return rawValue_ == 0; }
  // True when every option of `options` is in the set.
  constexpr bool contains(TovixSurfaceShortcutPolicy options) const {
    return (rawValue_ & options.rawValue_) == options.rawValue_;
  }
  constexpr void insert(TovixSurfaceShortcutPolicy options) { rawValue_ |= options.rawValue_; }
  constexpr void remove(TovixSurfaceShortcutPolicy options) { rawValue_ &= ~options.rawValue_; }

  friend constexpr TovixSurfaceShortcutPolicy operator|(TovixSurfaceShortcutPolicy a, TovixSurfaceShortcutPolicy b) {
    return TovixSurfaceShortcutPolicy(a.rawValue_ | b.rawValue_);
  }
  friend constexpr TovixSurfaceShortcutPolicy operator&(TovixSurfaceShortcutPolicy a, TovixSurfaceShortcutPolicy b) {
    return TovixSurfaceShortcutPolicy(a.rawValue_ & b.rawValue_);
  }
  friend constexpr bool operator==(TovixSurfaceShortcutPolicy, TovixSurfaceShortcutPolicy) = default;

 private:
  std::uint32_t rawValue_ = 0;
};

inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::next{0x0001};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::previous{0x0002};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::confirm{0x0004};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::exit{0x0008};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::select{0x0010};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::focus{0x0020};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::expand{0x0040};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::collapse{0x0080};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::navigationKeys{0x0100};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::returnKey{0x0200};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::escapeKey{0x0400};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::doubleTapConfirm{0x0800};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::appearanceGuard{0x1000};
inline constexpr TovixSurfaceShortcutPolicy TovixSurfaceShortcutPolicy::cardShortcuts{0x2000};

}  // namespace tovix::apps

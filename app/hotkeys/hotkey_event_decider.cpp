#include "app/hotkeys/hotkey_event_decider.h"

#include <algorithm>
#include <cmath>

#include "app/hotkeys/event_flags.h"
#include "app/hotkeys/tovix_surface_shortcut_mapper.h"

namespace tovix::app {

namespace {

using apps::TovixSurfaceShortcutPolicy;
using platform::KeyChord;
using platform::TapVerdict;
using Action = HotkeyEventDecider::KeyDown::Action;

// A stored shortcut as pressed: only the four modifier bits count.
KeyChord storedChord(std::int64_t keyCode, std::uint64_t modifiers) {
  return {keyCode, modifiers & event_flags::modifiers};
}

// Stored key codes run from 0 to 127.
constexpr std::int64_t kKeyCodeCount = 128;

}  // namespace

HotkeySharedState::Ticks HotkeyEventDecider::ticks(const platform::Clock& clock) {
  long long nanoseconds = std::llround(std::max(0.0, clock.uptime()) * 1e9);
  return std::max<HotkeySharedState::Ticks>(1, static_cast<HotkeySharedState::Ticks>(nanoseconds));
}

HotkeyEventDecider::KeyDown HotkeyEventDecider::keyDown(KeyChord chord) const {
  chord.modifiers &= event_flags::modifiers;
  if (shared_.isRecording) return {};
  // A key typed while the double-tap modifier is down spoils that press.
  if (shared_.doubleTapModHeld) shared_.doubleTapModSolitary = false;

  if (chord == storedChord(shared_.keyCode, shared_.modifiersRaw))
    return {.verdict = TapVerdict::swallow, .action = Action::toggleFocus};
  if (chord == storedChord(shared_.hideKeyCode, shared_.hideModifiersRaw))
    return {.verdict = TapVerdict::swallow, .action = Action::toggleHideMascot};
  // Our own key window serves the active surface and handles the key itself.
  if (shared_.localCommandWindowServesActiveSurface()) return {};

  std::optional<apps::TovixSurfaceCommand> mapped;
  bool attention = false;
  if (shared_.surfaceCommandIsModal) {
    mapped = command(chord);
  } else {
    if (shared_.hasLocalCommandWindow() || withinAppearanceGuard()) return {};
    mapped = command(chord);
    attention = shared_.surfaceCommandIsAttention;
  }
  if (mapped) return {.verdict = TapVerdict::swallow, .action = Action::surfaceCommand, .command = mapped};
  if (attention) return {.action = Action::externalKeyboardIntent};
  return {};
}

HotkeyEventDecider::DoubleTap HotkeyEventDecider::modifiersChanged(std::uint64_t flags) const {
  std::uint64_t mask = shared_.doubleTapModifierRaw & event_flags::modifiers;
  bool held = mask != 0 && event_flags::holdsAll(flags, mask);
  bool wasHeld = shared_.doubleTapModHeld.exchange(held);
  if (held) {
    bool othersDown = (flags & event_flags::modifiers & ~mask) != 0;
    if (!wasHeld) {
      shared_.doubleTapModSolitary = !othersDown;
    } else if (othersDown) {
      shared_.doubleTapModSolitary = false;
    }
    return DoubleTap::none;
  }
  if (!wasHeld) return DoubleTap::none;

  if (!shared_.doubleTapModSolitary) {
    shared_.lastDoubleTapModReleaseTicks = 0;
    return DoubleTap::none;
  }
  HotkeySharedState::Ticks now = ticks(clock_);
  HotkeySharedState::Ticks last = shared_.lastDoubleTapModReleaseTicks;
  if (last == 0 || now - last >= kDoubleTapWindow) {
    shared_.lastDoubleTapModReleaseTicks = now;
    return DoubleTap::none;
  }
  shared_.lastDoubleTapModReleaseTicks = 0;
  return TovixSurfaceShortcutPolicy(shared_.surfaceCommandPolicyRaw)
                 .contains(TovixSurfaceShortcutPolicy::doubleTapConfirm)
             ? DoubleTap::confirm
             : DoubleTap::openAppMenu;
}

std::vector<KeyChord> HotkeyEventDecider::swallowableChords() const {
  std::vector<KeyChord> chords{storedChord(shared_.keyCode, shared_.modifiersRaw),
                              storedChord(shared_.hideKeyCode, shared_.hideModifiersRaw)};
  if (shared_.surfaceCommandPolicyRaw == 0) return chords;
  for (std::int64_t keyCode = 0; keyCode < kKeyCodeCount; ++keyCode) {
    // Every combination of the four modifier bits, which sit side by side from Shift up.
    for (std::uint64_t bits = 0; bits < 16; ++bits) {
      KeyChord chord{keyCode, bits * event_flags::shift};
      if (command(chord) && std::find(chords.begin(), chords.end(), chord) == chords.end()) chords.push_back(chord);
    }
  }
  return chords;
}

std::optional<apps::TovixSurfaceCommand> HotkeyEventDecider::command(KeyChord chord) const {
  return TovixSurfaceShortcutMapper::command(chord.keyCode, chord.modifiers,
                                             TovixSurfaceShortcutPolicy(shared_.surfaceCommandPolicyRaw),
                                             shared_.surfaceShortcutConfiguration());
}

bool HotkeyEventDecider::withinAppearanceGuard() const {
  if (!TovixSurfaceShortcutPolicy(shared_.surfaceCommandPolicyRaw)
           .contains(TovixSurfaceShortcutPolicy::appearanceGuard))
    return false;
  HotkeySharedState::Ticks appeared = shared_.cardAppearedAtTicks;
  return appeared != 0 && ticks(clock_) - appeared < kAppearanceGuard;
}

}  // namespace tovix::app

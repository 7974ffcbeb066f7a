#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keyboard_tap.h"

namespace tovix::platform::testing {

// A keyboard tap the test types on. Presses are delivered on the calling
// thread, as the real tap delivers them on its own; what the handlers post to
// the main loop runs when the test runs the loop.
class FakeKeyboardTap final : public KeyboardTap {
 public:
  bool install(Handlers handlers) override {
    ++installs;
    if (failInstalls) return false;
    handlers_ = std::move(handlers);
    installed_ = true;
    enabled_ = true;
    return true;
  }
  void remove() override {
    ++removes;
    handlers_.reset();
    installed_ = false;
    enabled_ = false;
    grabs.clear();
  }
  bool isEnabled() const override { return installed_ && enabled_; }
  bool enable() override {
    if (installed_ && !refuseEnable) enabled_ = true;
    return isEnabled();
  }
  void setGrabs(std::vector<KeyChord> chords) override { grabs = std::move(chords); }

  bool isInstalled() const { return installed_; }
  // Stops delivering, as a tap the system turned off.
  void disable() { enabled_ = false; }
  bool isGrabbed(KeyChord chord) const {
    for (const KeyChord& grab : grabs)
      if (grab == chord) return true;
    return false;
  }

  // A key press as the desktop sees it: a grabbed chord waits for the
  // verdict, any other key passes and is only observed. None when nothing is
  // delivered (no tap, or one turned off).
  std::optional<TapVerdict> press(std::int64_t keyCode, std::uint64_t modifiers = 0) {
    if (!delivers()) return std::nullopt;
    KeyChord chord{keyCode, modifiers};
    if (isGrabbed(chord)) return handlers_->chordPressed(chord);
    handlers_->keyObserved(chord);
    return TapVerdict::pass;
  }
  // The four modifier bits now held.
  void setModifiers(std::uint64_t modifiers) {
    if (delivers()) handlers_->modifiersChanged(modifiers);
  }

  bool failInstalls = false;
  bool refuseEnable = false;
  int installs = 0;
  int removes = 0;
  std::vector<KeyChord> grabs;

 private:
  bool delivers() const { return isEnabled() && handlers_.has_value(); }

  std::optional<Handlers> handlers_;
  bool installed_ = false;
  bool enabled_ = false;
};

}  // namespace tovix::platform::testing

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/hotkeys/keyboard_layout.h"

namespace tovix::app {

// A keyboard layout that types what the test puts in `keys`.
class FakeKeyboardLayout final : public KeyboardLayout {
 public:
  std::optional<std::string> typedText(std::int64_t keyCode) const override {
    auto found = keys.find(keyCode);
    if (found == keys.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::int64_t, std::string> keys;
};

}  // namespace tovix::app

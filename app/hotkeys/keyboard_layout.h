#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::app {

// The user's current keyboard layout, as far as shortcut labels need it.
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;

  // The text the key types with no modifier held, or none when the layout
  // gives nothing printable for it.
  virtual std::optional<std::string> typedText(std::int64_t keyCode) const = 0;
};

// The key that types "m" on `layout`: the first of the M, semicolon, K and J
// positions that does, else the M position.
std::int64_t detectKeyCodeForM(const KeyboardLayout& layout);

}  // namespace tovix::app

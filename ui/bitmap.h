#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tovix::ui {

// Premultiplied RGBA pixels (bytes R, G, B, A) that live elsewhere, shown
// without a copy. `owner` keeps the bytes alive for as long as a drawing
// refers to them; whoever changes the bytes in place gives the new picture a
// new `version`, so drawings of the old and the new picture compare unequal.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::size_t stride = 0;  // bytes from one row to the next
  const std::uint8_t* pixels = nullptr;
  std::shared_ptr<const void> owner;
  std::uint64_t version = 0;

  bool empty() const { return width <= 0 || height <= 0 || !pixels; }
  // The same picture: the same bytes at the same version; who owns them does not count.
  bool operator==(const Bitmap& other) const {
    return width == other.width && height == other.height && stride == other.stride && pixels == other.pixels &&
           version == other.version;
  }
};

}  // namespace tovix::ui

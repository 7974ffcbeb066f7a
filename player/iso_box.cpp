#include "player/iso_box.h"

#include <algorithm>

namespace tovix::player {

std::vector<IsoBox> IsoBox::children(std::span<const std::uint8_t> bytes) {
  std::vector<IsoBox> boxes;
  std::size_t start = 0;
  while (bytes.size() - start >= 8) {
    ByteReader header(bytes.subspan(start));
    std::uint64_t size = header.u32();
    IsoBox box{};
    for (char& c : box.type) c = static_cast<char>(header.u8());
    std::size_t headerSize = 8;
    if (size == 1) {
      size = header.u64();
      if (!header.ok()) break;
      headerSize = 16;
    } else if (size == 0) {
      size = bytes.size() - start;
    }
    if (size < headerSize || size > bytes.size() - start) break;
    box.payload = bytes.subspan(start + headerSize, static_cast<std::size_t>(size) - headerSize);
    boxes.push_back(box);
    start += static_cast<std::size_t>(size);
  }
  return boxes;
}

std::optional<IsoBox> IsoBox::child(std::span<const std::uint8_t> bytes, std::string_view name) {
  for (const auto& box : children(bytes)) {
    if (box.is(name)) return box;
  }
  return std::nullopt;
}

void ByteReader::skip(std::size_t count) {
  if (failed_ || count > bytes_.size() - position_) {
    failed_ = true;
    return;
  }
  position_ += count;
}

std::uint64_t ByteReader::read(std::size_t count) {
  if (failed_ || count > bytes_.size() - position_) {
    failed_ = true;
    return 0;
  }
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[position_ + i];
  position_ += count;
  return value;
}

}  // namespace tovix::player

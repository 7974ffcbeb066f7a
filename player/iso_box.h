#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tovix::player {

// One box of an ISO base media file held in memory: its four-character type
// and its payload (the bytes after the header), which always lies inside the
// buffer it was found in.
struct IsoBox {
  char type[4];
  std::span<const std::uint8_t> payload;

  bool is(std::string_view name) const { return name.size() == 4 && std::string_view(type, 4) == name; }

  // The boxes laid one after another in `bytes`. A size of 0 runs to the end
  // of `bytes`; a box whose header or size does not fit ends the list there.
  static std::vector<IsoBox> children(std::span<const std::uint8_t> bytes);
  // The first child of type `name`, if any.
  static std::optional<IsoBox> child(std::span<const std::uint8_t> bytes, std::string_view name);
};

// Big-endian reads from a byte span that never go past its end: a read that
// does not fit fails, and the reader stays failed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(read(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(read(4)); }
  std::uint64_t u64() { return read(8); }
  void skip(std::size_t count);
  std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
  bool ok() const { return !failed_; }

 private:
  std::uint64_t read(std::size_t count);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace tovix::player

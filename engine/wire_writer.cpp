#include "engine/wire_writer.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace tovix::engine {

void WireWriter::i32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(bits >> shift));
}

void WireWriter::u64(std::uint64_t value) {
  for (int shift = 56; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::f64(double value) { u64(std::bit_cast<std::uint64_t>(value)); }

void WireWriter::count(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("too many elements for the boundary");
  }
  i32(static_cast<std::int32_t>(count));
}

void WireWriter::string(std::string_view text) {
  count(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace tovix::engine

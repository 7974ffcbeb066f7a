#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tovix::engine {

// Writes the boundary's serialised form: big-endian numbers, strings and
// sequences behind an Int32 count, optionals behind a 0 or 1 byte.
class WireWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void boolean(bool value) { u8(value ? 1 : 0); }
  void i32(std::int32_t value);
  void u64(std::uint64_t value);
  void f64(double value);
  // Throws std::length_error when the count does not fit in an Int32.
  void count(std::size_t count);
  void string(std::string_view text);
  void present(bool present) { u8(present ? 1 : 0); }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tovix::engine

#include "engine/wire_reader.h"

#include <bit>

namespace tovix::engine {

const char* WireReader::Failure::what() const noexcept {
  switch (fault_) {
    case Fault::Overflow:
      return "read past the end of the buffer";
    case Fault::OptionalTag:
      return "unexpected optional tag";
    case Fault::Boolean:
      return "unexpected byte for Boolean";
  }
  return "malformed buffer";
}

std::span<const std::uint8_t> WireReader::take(std::size_t size) {
  if (size > bytes_.size() - position_) throw Failure(Fault::Overflow);
  const auto taken = bytes_.subspan(position_, size);
  position_ += size;
  return taken;
}

std::uint8_t WireReader::u8() { return take(1)[0]; }

bool WireReader::boolean() {
  const std::uint8_t byte = u8();
  if (byte > 1) throw Failure(Fault::Boolean);
  return byte == 1;
}

std::int32_t WireReader::i32() {
  std::uint32_t bits = 0;
  for (const std::uint8_t byte : take(4)) bits = bits << 8 | byte;
  return static_cast<std::int32_t>(bits);
}

std::uint64_t WireReader::u64() {
  std::uint64_t bits = 0;
  for (const std::uint8_t byte : take(8)) bits = bits << 8 | byte;
  return bits;
}

double WireReader::f64() { return std::bit_cast<double>(u64()); }

std::size_t WireReader::count() {
  const std::int32_t count = i32();
  if (count < 0) throw Failure(Fault::Overflow);
  return static_cast<std::size_t>(count);
}

std::string WireReader::string() {
  const auto bytes = take(count());
  return std::string(bytes.begin(), bytes.end());
}

bool WireReader::present() {
  const std::uint8_t tag = u8();
  if (tag > 1) throw Failure(Fault::OptionalTag);
  return tag == 1;
}

}  // namespace tovix::engine

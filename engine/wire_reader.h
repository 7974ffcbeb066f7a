#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>

namespace tovix::engine {

// Reads the boundary's serialised form (see WireWriter). Malformed bytes
// throw WireReader::Failure.
class WireReader {
 public:
  enum class Fault {
    Overflow,     // a read past the end, or a count that cannot be met
    OptionalTag,  // an optional's tag other than 0 or 1
    Boolean,      // a Boolean byte other than 0 or 1
  };
  class Failure : public std::exception {
   public:
    explicit Failure(Fault fault) : fault_(fault) {}
    Fault fault() const { return fault_; }
    const char* what() const noexcept override;

   private:
    Fault fault_;
  };

  explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8();
  bool boolean();
  std::int32_t i32();
  std::uint64_t u64();
  double f64();
  // A sequence's count; never negative.
  std::size_t count();
  // The bytes of a string as they are, valid or not.
  std::string string();
  // Whether an optional value follows.
  bool present();

  bool at_end() const { return position_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> take(std::size_t size);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace tovix::engine

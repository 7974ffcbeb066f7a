#pragma once

#include <exception>

namespace tovix::player {

// Why an AV1 clip could not be read or decoded. No message texts: callers
// treat every case alike.
enum class AV1Error { notAV1, unreadable, decoder };

// What AV1Clip::read and the decoding backends throw.
class AV1Exception : public std::exception {
 public:
  explicit AV1Exception(AV1Error error) : error_(error) {}
  AV1Error error() const { return error_; }
  const char* what() const noexcept override;

 private:
  AV1Error error_;
};

}  // namespace tovix::player

#include "player/av1_error.h"

namespace tovix::player {

const char* AV1Exception::what() const noexcept {
  switch (error_) {
    case AV1Error::notAV1:
      return "not an AV1 clip";
    case AV1Error::unreadable:
      return "unreadable AV1 clip";
    case AV1Error::decoder:
      return "AV1 decoding failed";
  }
  return "AV1 error";
}

}  // namespace tovix::player

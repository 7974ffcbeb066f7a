#include "platform/json_members.h"

namespace tovix::platform {

void throwUnknownText(std::string codingPath, std::string_view text) {
  throw DecodingError(DecodingError::Kind::dataCorrupted, std::move(codingPath),
                      "The text \"" + std::string(text) + "\" names no known value.");
}

}  // namespace tovix::platform

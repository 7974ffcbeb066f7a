#include "apps/surface_layout/tovix_shared_identifier.h"

#include <algorithm>

namespace tovix::apps {

bool isValidSharedIdentifier(std::string_view text, std::size_t maxLength) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ':' || c == '-';
  };
  return !text.empty() && text.size() <= maxLength && !text.starts_with("__tovix") &&
         std::all_of(text.begin(), text.end(), allowed);
}

}  // namespace tovix::apps

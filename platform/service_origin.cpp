#include "platform/service_origin.h"

#include <array>

#include "platform/text.h"

namespace tovix::platform {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lowercasedForMatching(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

bool isServiceOrigin(std::string_view origin) {
  std::size_t hostStart = 0;
  if (startsWithIgnoringCase(origin, "https://")) {
    hostStart = 8;
  } else {
    constexpr std::array<std::string_view, 3> kLoopback = {"http://127.0.0.1", "http://localhost", "http://[::1]"};
    for (const std::string_view host : kLoopback) {
      if (startsWithIgnoringCase(origin, host) && (origin.size() == host.size() || origin[host.size()] == ':')) {
        hostStart = 7;
      }
    }
    if (hostStart == 0) return false;
  }
  return origin.size() > hostStart && origin.find_first_of("/?#@\\ ", hostStart) == std::string_view::npos;
}

}  // namespace tovix::platform

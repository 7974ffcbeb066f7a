#pragma once

#include <string_view>

namespace tovix::apps {

// Whether an installed version of an agent differs from the one its
// integration was tested with, so the health probes and agent pages can ask
// the user to review it. Any other version, newer ones included, needs a
// review; a version that could not be read ("not-detected",
// "not-installed", empty) does not.
struct GrokBuildCompatibility {
  GrokBuildCompatibility() = delete;
  static constexpr std::string_view kTestedVersion = "1.0.4";
  static bool requiresReview(std::string_view installedVersion);
};

struct KimiCodeCompatibility {
  KimiCodeCompatibility() = delete;
  static constexpr std::string_view kTestedVersion = "0.36.1";
  static bool requiresReview(std::string_view installedVersion);
};

// The version may carry the program's name ("OpenCode 1.18.18").
struct OpenCodeCompatibility {
  OpenCodeCompatibility() = delete;
  static constexpr std::string_view kTestedVersion = "1.18.18";
  static bool requiresReview(std::string_view installedVersion);
};

}  // namespace tovix::apps

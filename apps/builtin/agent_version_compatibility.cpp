#include "apps/builtin/agent_version_compatibility.h"

#include <string>

#include "platform/text.h"

namespace tovix::apps {
namespace {

bool differsFromTested(std::string_view installedVersion, std::string_view tested) {
  const auto version = platform::trimWhitespaceAndNewlines(installedVersion);
  return !version.empty() && version != "not-detected" && version != "not-installed" && version != tested;
}

// Every occurrence of "opencode", in any letter case, taken out.
std::string withoutProgramName(std::string_view text) {
  static constexpr std::string_view kName = "opencode";
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    if (i + kName.size() <= text.size() && platform::lowercasedForMatching(text.substr(i, kName.size())) == kName) {
      i += kName.size();
    } else {
      kept += text[i++];
    }
  }
  return kept;
}

}  // namespace

bool GrokBuildCompatibility::requiresReview(std::string_view installedVersion) {
  return differsFromTested(installedVersion, kTestedVersion);
}

bool KimiCodeCompatibility::requiresReview(std::string_view installedVersion) {
  return differsFromTested(installedVersion, kTestedVersion);
}

bool OpenCodeCompatibility::requiresReview(std::string_view installedVersion) {
  return differsFromTested(withoutProgramName(installedVersion), kTestedVersion);
}

}  // namespace tovix::apps

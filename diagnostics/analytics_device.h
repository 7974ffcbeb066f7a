#pragma once

#include <map>
#include <string>

namespace tovix::diagnostics {

// What analytics says about the program and the machine it runs on.
struct AnalyticsDevice {
  std::string appVersion = "unknown";
  std::string buildNumber = "?";
  // "Linux 6.1.0-18-amd64"
  std::string osVersion;
  // Major and minor kernel version, "6.1".
  std::string osMajor;
  // "en_US"
  std::string locale;
  // The machine's architecture as uname names it, "x86_64" or "aarch64".
  std::string arch;

  // This machine, from uname and the locale variables of `environment`
  // (LC_ALL, LC_MESSAGES, LANG in that order). Empty versions count as
  // unknown.
  static AnalyticsDevice current(const std::string& appVersion, const std::string& buildNumber,
                                 const std::map<std::string, std::string>& environment);
};

}  // namespace tovix::diagnostics

#include "diagnostics/analytics_device.h"

#include <sys/utsname.h>

#include <string_view>

namespace tovix::diagnostics {

namespace {

// "6.1.0-18-amd64" gives "6.1".
std::string majorAndMinor(std::string_view release) {
  const auto firstDot = release.find('.');
  if (firstDot == std::string_view::npos)
    return std::string(release.substr(0, release.find_first_not_of("0123456789")));
  const auto minorEnd = release.find_first_not_of("0123456789", firstDot + 1);
  return std::string(release.substr(0, minorEnd));
}

// "en_US.UTF-8@euro" gives "en_US"; "C" and "POSIX" give "en_US_POSIX" as
// other platforms call the untranslated locale.
std::string localeIdentifier(const std::map<std::string, std::string>& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = environment.find(name);
    if (value == environment.end() || value->second.empty()) continue;
    const std::string_view locale = value->second;
    const auto identifier = locale.substr(0, locale.find_first_of(".@"));
    if (identifier == "C" || identifier == "POSIX") return "en_US_POSIX";
    return std::string(identifier);
  }
  return "en_US_POSIX";
}

}  // namespace

AnalyticsDevice AnalyticsDevice::current(const std::string& appVersion, const std::string& buildNumber,
                                         const std::map<std::string, std::string>& environment) {
  AnalyticsDevice device;
  if (!appVersion.empty() && appVersion != "unknown") device.appVersion = appVersion;
  if (!buildNumber.empty() && buildNumber != "unknown") device.buildNumber = buildNumber;
  device.locale = localeIdentifier(environment);
  utsname names{};
  if (::uname(&names) == 0) {
    device.osVersion = std::string(names.sysname) + " " + names.release;
    device.osMajor = majorAndMinor(names.release);
    device.arch = names.machine;
  }
  return device;
}

}  // namespace tovix::diagnostics

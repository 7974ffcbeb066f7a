#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tovix::platform {

namespace {

std::optional<std::filesystem::path> absoluteVariable(const Paths::EnvironmentLookup& lookup, const std::string& name) {
  auto value = lookup(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

std::optional<std::string> homeFromUserDatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return std::nullopt;
  return std::string(found->pw_dir);
}

}  // namespace

Paths::Paths(std::filesystem::path home)
    : home_(std::move(home)),
      tovixHome_(home_ / ".tovix-desktop"),
      dataHome_(home_ / ".local" / "share"),
      configHome_(home_ / ".config"),
      cacheHome_(home_ / ".cache") {}

Paths::EnvironmentLookup Paths::lookupIn(std::map<std::string, std::string> environment) {
  return [environment = std::move(environment)](const std::string& name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

std::optional<Paths> Paths::fromEnvironment(const EnvironmentLookup& lookup) {
  auto home = absoluteVariable(lookup, "HOME");
  if (!home) return std::nullopt;
  Paths paths(std::move(*home));
  if (auto folder = absoluteVariable(lookup, "XDG_DATA_HOME")) paths.setDataHome(std::move(*folder));
  if (auto folder = absoluteVariable(lookup, "XDG_CONFIG_HOME")) paths.setConfigHome(std::move(*folder));
  if (auto folder = absoluteVariable(lookup, "XDG_CACHE_HOME")) paths.setCacheHome(std::move(*folder));
  return paths;
}

Paths Paths::fromProcessEnvironment() {
  const auto processEnvironment = [](const std::string& name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
  };
  if (auto paths = fromEnvironment(processEnvironment)) return *paths;
  const auto home = homeFromUserDatabase();
  auto paths = fromEnvironment([&](const std::string& name) {
    return name == "HOME" ? home : processEnvironment(name);
  });
  if (!paths) throw std::runtime_error("no home folder: HOME is unusable and the user database has none");
  return *paths;
}

Paths& Paths::setTovixHome(std::filesystem::path folder) {
  tovixHome_ = std::move(folder);
  return *this;
}

Paths& Paths::setDataHome(std::filesystem::path folder) {
  dataHome_ = std::move(folder);
  return *this;
}

Paths& Paths::setConfigHome(std::filesystem::path folder) {
  configHome_ = std::move(folder);
  return *this;
}

Paths& Paths::setCacheHome(std::filesystem::path folder) {
  cacheHome_ = std::move(folder);
  return *this;
}

}  // namespace tovix::platform

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tovix::platform {

// The folders the program reads and writes, resolved from an environment.
// Nothing here touches the disk or creates a folder.
class Paths {
 public:
  // Answers the value of an environment variable, nothing when it is unset.
  using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
  // Looks names up in a copy of `environment`.
  static EnvironmentLookup lookupIn(std::map<std::string, std::string> environment);

  // The folder name of the program inside each XDG base folder.
  static constexpr const char* kProgramFolder = "tovix-desktop";

  // Every folder at its default place under `home`; tests pass a temporary folder.
  explicit Paths(std::filesystem::path home);

  // HOME must be an absolute path, otherwise nothing. XDG_DATA_HOME,
  // XDG_CONFIG_HOME and XDG_CACHE_HOME count when they are absolute paths;
  // unset, empty or relative ones give ~/.local/share, ~/.config and ~/.cache.
  static std::optional<Paths> fromEnvironment(const EnvironmentLookup& lookup);
  // The running process's environment, with the account's home folder from
  // the user database when HOME is unusable. Throws std::runtime_error when
  // no home folder can be found at all.
  static Paths fromProcessEnvironment();

  const std::filesystem::path& home() const { return home_; }
  // ~/.tovix-desktop, which the agents' hooks read as well.
  const std::filesystem::path& tovixHome() const { return tovixHome_; }
  // XDG base folders.
  const std::filesystem::path& dataHome() const { return dataHome_; }
  const std::filesystem::path& configHome() const { return configHome_; }
  const std::filesystem::path& cacheHome() const { return cacheHome_; }
  // The program's own folder in each base folder; each follows its base.
  std::filesystem::path appDataFolder() const { return dataHome_ / kProgramFolder; }
  std::filesystem::path appConfigFolder() const { return configHome_ / kProgramFolder; }
  std::filesystem::path appCacheFolder() const { return cacheHome_ / kProgramFolder; }

  // Overrides, for tests and for callers that were given a place.
  Paths& setTovixHome(std::filesystem::path folder);
  Paths& setDataHome(std::filesystem::path folder);
  Paths& setConfigHome(std::filesystem::path folder);
  Paths& setCacheHome(std::filesystem::path folder);

 private:
  std::filesystem::path home_;
  std::filesystem::path tovixHome_;
  std::filesystem::path dataHome_;
  std::filesystem::path configHome_;
  std::filesystem::path cacheHome_;
};

}  // namespace tovix::platform

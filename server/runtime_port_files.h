#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tovix::server {

// The files through which other programs find the local server: "port" holds
// the bound port and "port-owner" the id of the process that wrote it, both as
// decimal text in the program's home folder (~/.tovix-desktop).
class RuntimePortFiles {
 public:
  RuntimePortFiles(std::filesystem::path folder, long processId);

  // Writes "port", then "port-owner"; logs and stops at the first failure.
  bool write(std::uint16_t port) const;
  // The port in "port"; nothing when missing or not a whole number 0-65535.
  std::optional<std::uint16_t> readPort() const;
  // Deletes both files when "port-owner" names this process.
  void removeIfOwned() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::optional<std::string> readTrimmed(const char* name) const;

  std::filesystem::path folder_;
  std::string processId_;
};

}  // namespace tovix::server

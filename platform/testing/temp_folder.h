#pragma once

#include <filesystem>
#include <string>

namespace tovix::platform::testing {

// A fresh, empty folder for one test, removed with everything in it when the
// object is destroyed.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

 private:
  std::filesystem::path path_;
};

// Everything in the file, or nothing when it cannot be read.
std::string fileText(const std::filesystem::path& path);
// The file's permission bits, or 0 when it is missing.
unsigned fileMode(const std::filesystem::path& path);

}  // namespace tovix::platform::testing

#pragma once

#include <QImage>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sequence_checker.h"

namespace tovix::ui {

// The pictures the application ships, by the names views give their images
// ("Images/<name>.<extension>"), read from under one resource folder. A name
// is read and decoded once, on the first use; one that names no readable
// picture stays missing for the life of the library. Names that would leave
// the folder (absolute, or with ".." steps) and remote addresses name nothing.
class ImageLibrary {
 public:
  explicit ImageLibrary(std::filesystem::path root = {}) : root_(std::move(root)) {}

  // Null when the name gives no picture. Main thread only.
  const QImage* find(std::string_view name) const;

 private:
  std::optional<std::filesystem::path> fileOf(std::string_view name) const;

  std::filesystem::path root_;
  mutable std::map<std::string, QImage, std::less<>> loaded_;  // a null image for a missing one
  platform::SequenceChecker sequence_{"ImageLibrary"};
};

}  // namespace tovix::ui

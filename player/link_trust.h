#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tovix::player {

// Which media links a delivery document may carry, decided by where the
// document came from. A delivered document may only point at https (and at
// http on this machine, which test servers use); a document the program made
// itself may also name files, but only inside the folder it was made for.
// Links are judged by their text alone: nothing is opened or resolved.
class LinkTrust {
 public:
  // A document from the web service or any other outside source.
  static LinkTrust delivered() { return LinkTrust(std::nullopt); }
  // A document the program wrote itself, whose files lie inside `folder`.
  static LinkTrust madeHere(std::filesystem::path folder);

  bool admits(std::string_view link) const;

 private:
  explicit LinkTrust(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

  bool admitsFile(std::string_view link) const;

  std::optional<std::filesystem::path> folder_;
};

}  // namespace tovix::player

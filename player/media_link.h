#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::player {

// Which media links a loader follows.
struct MediaLinkPolicy {
  // http to this machine besides https; for tests against a local server.
  bool loopbackHttp = false;
  // The folder whose files `file:` links may name, for documents the program
  // made itself; without it every `file:` link is refused.
  std::optional<std::filesystem::path> ownFiles;
};

// A media link as the loader treats it.
struct MediaLink {
  enum class Kind { remote, localFile, refused };

  Kind kind = Kind::refused;
  // The file a local link names, its links resolved.
  std::filesystem::path file;

  // https links with a host are remote, and loopback http ones when the
  // policy allows them; `file:` links are local when the file they name lies
  // inside the policy's folder; everything else is refused.
  static MediaLink classify(std::string_view url, const MediaLinkPolicy& policy);
};

// The extension a downloaded file gets: `given` when there is one, else the
// one ending the link's path; nothing unless it is 1 to 10 ASCII letters and
// digits.
std::optional<std::string> downloadExtension(std::string_view url, std::string_view given);

}  // namespace tovix::player

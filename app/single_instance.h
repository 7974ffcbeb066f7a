#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/executor.h"
#include "platform/file_descriptor.h"
#include "platform/paths.h"

namespace tovix::app {

// One running program per user. The first process listens on a Unix socket in
// a private folder; a later one connects, passes its links as text lines and
// is told to exit. A socket left behind by a crash refuses connections and is
// replaced; a lock file beside it makes the check and the replacement atomic
// between racing processes.
class SingleInstance {
 public:
  // The links of one later launch, which may have none: then the user only
  // started the program again.
  using LinkHandler = std::function<void(std::vector<std::string> links)>;

  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr std::size_t kMaxPeerBytes = 8192;
  static constexpr const char* kSocketName = "instance.sock";
  static constexpr const char* kLockName = "instance.lock";

  struct Options {
    // Must be private to `uid`; created 0700 when missing.
    std::filesystem::path folder;
    uid_t uid = 0;
    // How long a peer may take to send its links, and a secondary to hear back.
    double readTimeoutSeconds = 2.0;
  };

  enum class Role { primary, secondary };

  struct Claim {
    Role role = Role::primary;
    // Set for the primary; nothing for a secondary or after an error.
    std::unique_ptr<SingleInstance> instance;
    // Set when neither role could be taken; the caller runs on alone.
    std::error_code error;
  };

  // $XDG_RUNTIME_DIR/tovix-desktop when that variable is an absolute path,
  // otherwise a folder under the program's home folder.
  static std::filesystem::path defaultFolder(const platform::Paths::EnvironmentLookup& environment,
                                             const platform::Paths& paths);

  // Becomes the primary, which hands the links each peer sends to `onLinks` on
  // `loop`, or, when a primary answers, sends it `links` and reports the
  // secondary role once the primary has them. Arguments that are not links
  // of this program are not sent.
  static Claim claim(const Options& options, const std::vector<std::string>& links, platform::WorkQueue& loop,
                     LinkHandler onLinks);

  // Stops listening and removes the socket unless another process has
  // replaced it since.
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Creates `folder` 0700 when missing; refuses one that is not a real folder
  // owned by `uid` or that others may enter.
  static std::error_code preparePrivateFolder(const std::filesystem::path& folder, uid_t uid);
  // Only processes of the same user may hand over links; unreadable
  // credentials count as a stranger.
  static bool isTrustedPeer(std::optional<uid_t> peerUid, uid_t ownUid);
  // The links in what a peer sent: complete lines of at most kMaxLineBytes
  // that are well-formed links of this program; everything else is dropped.
  static std::vector<std::string> linksIn(std::string_view received);

 private:
  SingleInstance(Options options, platform::FileDescriptor listener, platform::WorkQueue& loop, LinkHandler onLinks);
  void serve();
  void answer(int connection);

  Options options_;
  platform::FileDescriptor listener_;
  platform::FileDescriptor stop_;
  ino_t socketInode_ = 0;
  platform::WorkQueue& loop_;
  LinkHandler onLinks_;
  std::thread thread_;
};

}  // namespace tovix::app

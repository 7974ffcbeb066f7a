#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::focus::testing {

// A /proc folder of made-up processes in a temporary folder.
class FakeProcTree {
 public:
  struct Process {
    std::int32_t pid = 0;
    std::int32_t parent = 1;
    std::string name;
    // The executable's path; without it the executable link is missing, as
    // for another user's process.
    std::optional<std::string> executable;
    std::optional<std::string> cwd;
    // The controlling terminal as a pseudo-terminal number (/dev/pts/<n>).
    std::optional<int> pts;
    std::vector<std::string> arguments;
    std::uint64_t startTime = 100;
  };

  const std::filesystem::path& root() const { return folder_.path(); }
  FakeProcTree& add(const Process& process);

 private:
  platform::testing::TempFolder folder_;
};

}  // namespace tovix::focus::testing

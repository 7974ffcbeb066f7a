#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace tovix::agents {

// Which programs are running, read from a /proc folder. Process ids are only
// read here, never used to touch a process.
class AgentProcessDetector {
 public:
  explicit AgentProcessDetector(std::filesystem::path procRoot) : procRoot_(std::move(procRoot)) {}

  // The lower-cased base names of every process's executable and argv[0].
  // Nothing when the process list itself cannot be read; a process that
  // ends, or hides its details, while being read is passed over.
  std::optional<std::set<std::string>> runningProcessNames() const;

 private:
  std::filesystem::path procRoot_;
};

}  // namespace tovix::agents

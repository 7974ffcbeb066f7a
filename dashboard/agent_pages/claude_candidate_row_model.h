#pragma once

#include <functional>
#include <string>

namespace tovix::agents {

// A folder in the home folder that looks like an unregistered Claude account.
struct ClaudeCandidateRowModel {
  std::string path;  // absolute
  // Never offers the folder again.
  std::function<void()> ignore;
  // Registers the folder as an account.
  std::function<void()> add;
};

}  // namespace tovix::agents

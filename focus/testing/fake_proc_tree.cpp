#include "focus/testing/fake_proc_tree.h"

#include <fstream>

namespace tovix::focus::testing {

FakeProcTree& FakeProcTree::add(const Process& process) {
  const auto folder = root() / std::to_string(process.pid);
  std::filesystem::create_directories(folder);
  // Pseudo-terminals have device major 136.
  const auto terminal = process.pts ? (136 << 8) | *process.pts : 0;
  std::ofstream(folder / "stat") << process.pid << " (" << process.name << ") S " << process.parent << " "
                                 << process.pid << " " << process.pid << " " << terminal
                                 << " -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 " << process.startTime << " 0 0\n";
  std::ofstream cmdline(folder / "cmdline");
  for (const auto& argument : process.arguments) cmdline << argument << '\0';
  if (process.executable) std::filesystem::create_symlink(*process.executable, folder / "exe");
  if (process.cwd) std::filesystem::create_symlink(*process.cwd, folder / "cwd");
  return *this;
}

}  // namespace tovix::focus::testing

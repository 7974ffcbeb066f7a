#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "focus/process_table.h"
#include "focus/window_list.h"

namespace tovix::focus {

// Brings an application's window forward by what is known of it: its
// process, a process above a shell, a program name, a title. Each operation
// picks the topmost window that fits and is true only when the window
// manager made it active.
class WindowActivator {
 public:
  WindowActivator(WindowList& windows, const ProcessTable& processes) : windows_(windows), processes_(processes) {}

  // A window of the process.
  bool activateProcess(std::int32_t pid);
  // A window of any process running `program`, or of that window class.
  bool activateApplication(std::string_view program);
  // A window of the first of `programs` that has one; false when none has.
  bool activateFirstApplication(std::span<const std::string_view> programs);
  // A window of a process running `program` whose title holds `titleContains`.
  bool raiseWindowByTitle(std::string_view program, std::string_view titleContains);
  // The window that hosts a shell: one of the nearest process above the
  // shell that has windows, the one whose title holds `titleHint` when
  // several do.
  bool activateShellWindow(std::int32_t shellPid, const std::optional<std::string>& titleHint);

 private:
  bool ownedBy(const WindowInfo& window, std::string_view program) const;

  WindowList& windows_;
  const ProcessTable& processes_;
};

}  // namespace tovix::focus

#pragma once

#include <span>
#include <string_view>

#include "focus/process_table.h"

namespace tovix::focus {

// An application that hosts agents' terminals, as focusing knows it: a
// terminal emulator, an editor with terminals inside, or Claude's desktop app.
struct FocusApplication {
  enum class Kind { terminal, vsCodeEditor, jetBrainsIde, editor, claudeDesktop };

  // The program it runs as (its executable's base name).
  std::string_view program;
  Kind kind;
  // The application identifier that the editor extension's tables use;
  // empty for terminals.
  std::string_view bundleId;
  // The command-line program that opens a folder in it; empty when it has
  // none.
  std::string_view folderOpener;

  bool isTerminal() const { return kind == Kind::terminal; }
  // Terminals and editors: what an agent's shell may run inside.
  bool hostsTerminals() const { return kind != Kind::claudeDesktop; }

  // Every known application, in the order in which the last resort of
  // focusing tries them.
  static std::span<const FocusApplication> all();
  // The application a process runs.
  static const FocusApplication* find(const ProcessTable::ProgramNames& names);
  // The application with this program name or application identifier.
  static const FocusApplication* find(std::string_view programOrBundleId);
};

}  // namespace tovix::focus

#pragma once

#include <string>
#include <vector>

namespace tovix::focus {

// An editor of the VS Code family, driven through its command-line program.
struct VSCodeEditorConfig {
  std::string bundleId;
  std::string name;
  // The command-line program, looked up on PATH; also the editor's key.
  std::string command;
  std::string scheme;
  // Where the program is looked for when PATH and the usual program folders
  // do not have it, in order.
  std::vector<std::string> paths;
  // Left out of the status probe and of installing everywhere.
  bool skipAutoInstall = false;
};

// A JetBrains IDE. Its plugins live in the per-version folders
// "<folderPrefix><version>" of the JetBrains data folder.
struct JetBrainsIDEConfig {
  std::string bundleId;
  std::string name;
  std::string scheme;
  // The IDE's key for installing and removing: its scheme, except for the
  // community editions, which share their scheme with the professional ones.
  std::string command;
  std::string folderPrefix;
  // The IDE's launchers, looked up on PATH.
  std::vector<std::string> launchers;
};

// Cursor, VS Code, VS Code Insiders, Windsurf, Antigravity; every walk over
// the editors keeps this order.
const std::vector<VSCodeEditorConfig>& vscodeConfigs();
// PyCharm, PyCharm CE, IntelliJ IDEA, IntelliJ IDEA CE, WebStorm, GoLand,
// CLion, PhpStorm, RubyMine, Rider.
const std::vector<JetBrainsIDEConfig>& jetbrainsConfigs();

}  // namespace tovix::focus

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "focus/extension_installer.h"
#include "platform/process_runner.h"
#include "platform/testing/temp_folder.h"

namespace tovix::focus::testing {

// A home folder, a PATH folder of fake editor programs that log their
// arguments, and the application's resource folder, for an ExtensionInstaller
// that touches nothing outside a temporary folder.
class FakeEditors {
 public:
  FakeEditors();

  ExtensionInstaller installer(const platform::ProcessRunner& runner) const;
  ExtensionInstaller installer() const { return installer(processes_); }

  // A program on PATH that appends "<name> <arguments>" to the call log and
  // then runs the shell commands `body`.
  std::filesystem::path program(const std::string& name, const std::string& body = "exit 0") const;
  // An unzip that makes the plugin folder in the folder named after -d.
  void unzip() const;
  // A JetBrains version folder ("WebStorm2024.3"), created.
  std::filesystem::path jetbrainsFolder(const std::string& name) const;
  // Puts an extension file (ExtensionInstaller::kVSIXFileName, ...) into the resources.
  void ship(std::string_view fileName) const;
  // Every logged call, one line each, in order.
  std::string calls() const;
  void clearCalls() const;

  const std::filesystem::path& root() const { return temp_.path(); }
  std::filesystem::path home() const { return temp_ / "home"; }
  std::filesystem::path bin() const { return temp_ / "bin"; }
  std::filesystem::path resources() const { return temp_ / "resources"; }

 private:
  std::filesystem::path callLog() const { return temp_ / "calls.log"; }

  platform::testing::TempFolder temp_;
  platform::ProcessRunner processes_;
};

}  // namespace tovix::focus::testing

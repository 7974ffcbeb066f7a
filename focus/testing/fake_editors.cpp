#include "focus/testing/fake_editors.h"

#include <fstream>
#include <sstream>

namespace tovix::focus::testing {

namespace fs = std::filesystem;

FakeEditors::FakeEditors() {
  fs::create_directories(bin());
  fs::create_directories(resources());
}

ExtensionInstaller FakeEditors::installer(const platform::ProcessRunner& runner) const {
  return ExtensionInstaller(platform::Paths(home()), bin().string(), resources(), runner);
}

fs::path FakeEditors::program(const std::string& name, const std::string& body) const {
  const fs::path path = bin() / name;
  std::ofstream(path) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << callLog().string() << "'\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

void FakeEditors::unzip() const { program("unzip", "mkdir -p \"$4/tovix-terminal-focus\""); }

fs::path FakeEditors::jetbrainsFolder(const std::string& name) const {
  const fs::path folder = home() / ".local/share/JetBrains" / name;
  fs::create_directories(folder);
  return folder;
}

void FakeEditors::ship(std::string_view fileName) const { std::ofstream(resources() / fileName) << "package"; }

std::string FakeEditors::calls() const {
  std::ifstream in(callLog());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void FakeEditors::clearCalls() const { fs::remove(callLog()); }

}  // namespace tovix::focus::testing

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "agents/installers/local_binary_resolver.h"
#include "agents/installers/plugin_token_file.h"
#include "agents/installers/settings_file_writer.h"
#include "platform/process_runner.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents::testing {

// A temporary home with a bin folder as the whole PATH, where tests write
// fake agent programs, and a token file that answers a fixed token.
class PluginInstallerFixture : public ::testing::Test {
 protected:
  static constexpr const char* kToken = "token-for-tests";

  std::filesystem::path home() const { return temp / "home"; }
  LocalBinaryResolver resolver() const { return LocalBinaryResolver((temp / "bin").string(), home()); }
  PluginTokenFile tokenFile() {
    return PluginTokenFile(home() / ".tovix-desktop", [] { return std::string(kToken); }, writer);
  }

  // A shell script in the bin folder.
  std::filesystem::path program(const std::string& name, const std::string& body) const {
    std::filesystem::create_directories(temp / "bin");
    const auto path = temp / "bin" / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  static void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  platform::testing::TempFolder temp;
  platform::ProcessRunner processes;
  SettingsFileWriter writer;
};

// Runs `action` and expects it to throw `Error` of `kind` with `text`.
template <class Error, class Action>
void expectInstallError(Action action, typename Error::Kind kind, const std::string& text) {
  try {
    action();
    ADD_FAILURE() << "nothing thrown, expected: " << text;
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), kind);
    EXPECT_EQ(std::string(error.what()), text);
  }
}

}  // namespace tovix::agents::testing

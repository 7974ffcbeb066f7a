#include "agents/connectors/grok_acp_child_process.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>

#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

// Echoes each line it reads until "quit"; says what it was started with and
// when it ends on standard error.
constexpr const char* kEchoAgent = R"(#!/bin/sh
echo "args $*" >&2
while IFS= read -r line; do
  [ "$line" = quit ] && break
  printf '%s\n' "$line"
done
echo bye >&2
exit 3
)";

class GrokACPChildProcessTest : public ::testing::Test {
 protected:
  GrokACPChildProcessTest() {
    std::ofstream(agentPath) << kEchoAgent;
    std::filesystem::permissions(agentPath, std::filesystem::perms::owner_all);
  }

  std::unique_ptr<GrokACPProcess> launch() {
    const auto append = [this](std::string& into) {
      return [this, &into](std::string bytes) {
        std::lock_guard lock(mutex);
        into += bytes;
        changed.notify_all();
      };
    };
    return GrokACPChildProcess::launch(agentPath, {"agent", "--leader", "stdio"},
                                       {.onOutput = append(output),
                                        .onErrorOutput = append(errorOutput),
                                        .onExit = [this](int status) {
                                          std::lock_guard lock(mutex);
                                          exitStatus = status;
                                          changed.notify_all();
                                        }});
  }
  // Waits, within a generous bound, for the child to get there.
  bool eventually(const std::function<bool()>& condition) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(20), condition);
  }

  platform::testing::TempFolder folder;
  std::filesystem::path agentPath = folder / "grok";
  std::mutex mutex;
  std::condition_variable changed;
  std::string output;
  std::string errorOutput;
  std::optional<int> exitStatus;
};

TEST_F(GrokACPChildProcessTest, CarriesLinesBothWaysAndReportsTheEnd) {
  auto process = launch();
  EXPECT_TRUE(process->isRunning());
  EXPECT_FALSE(process->write("{\"id\":1}\n{\"id\":2}\n"));
  EXPECT_TRUE(eventually([&] { return output == "{\"id\":1}\n{\"id\":2}\n"; }));
  EXPECT_FALSE(process->write("quit\n"));
  EXPECT_TRUE(eventually([&] { return exitStatus.has_value(); }));
  EXPECT_EQ(exitStatus, 3);
  EXPECT_EQ(errorOutput, "args agent --leader stdio\nbye\n");
  EXPECT_FALSE(process->isRunning());
}

TEST_F(GrokACPChildProcessTest, ATerminatedChildReportsNothingMore) {
  auto process = launch();
  process->terminate();
  process.reset();
  std::lock_guard lock(mutex);
  EXPECT_EQ(exitStatus, std::nullopt);
}

TEST_F(GrokACPChildProcessTest, AProgramThatCannotStartThrows) {
  agentPath = folder / "missing";
  EXPECT_THROW(launch(), std::system_error);
}

}  // namespace
}  // namespace tovix::agents

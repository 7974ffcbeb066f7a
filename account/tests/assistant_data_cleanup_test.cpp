#include "account/assistant_data_cleanup.h"

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "platform/log.h"
#include "platform/manual_loop.h"

namespace tovix::account {
namespace {

using testing::writeText;

class AssistantDataCleanupTest : public ::testing::Test, protected testing::StorageFixture {
 protected:
  AssistantDataCleanupTest()
      : standard(platform::Defaults::standard(paths, clock)),
        capture_([this](platform::LogStream, const std::string& line) { lines.push_back(line); }) {}

  void run() { AssistantDataCleanup::runOnce(*defaults, *standard, root(), loop); }

  std::unique_ptr<platform::Defaults> standard;
  platform::ManualLoop loop;
  std::vector<std::string> lines;
  platform::LogCapture capture_;
};

TEST_F(AssistantDataCleanupTest, RemovesPrefixedKeysAndItemsInRootAndUuidFolders) {
  standard->set("tovix.formwell.mascot.a", 1);
  standard->set("tovix.assistant.dismissed-activity.b", true);
  standard->set("x.tovix.formwell.mascot.c", 1);
  const auto uuidFolder = root() / "0f8fad5b-d9cb-469f-a165-70867728950e";
  const auto otherFolder = root() / "u1";
  writeText(root() / "assistant-conversation.json", "x");
  writeText(root() / "assistant-conversation-attachments" / "a" / "b.png", "x");
  writeText(uuidFolder / "assistant-sessions.json", "x");
  writeText(otherFolder / "assistant-sessions.json", "x");
  writeText(root() / "Assistant" / "CodexHome" / "config.toml", "x");
  writeText(root() / "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "a file with a UUID name");

  run();

  EXPECT_TRUE(defaults->boolValue(AssistantDataCleanup::kFlagKey));
  EXPECT_EQ(standard->storedKeys(), std::vector<std::string>{"x.tovix.formwell.mascot.c"});
  EXPECT_TRUE(lines.empty()) << "files go in the background";
  loop.runPending();

  EXPECT_EQ(lines, std::vector<std::string>{"[AssistantDataCleanup] removed 4 item(s)"});
  EXPECT_FALSE(std::filesystem::exists(root() / "assistant-conversation-attachments"));
  EXPECT_FALSE(std::filesystem::exists(uuidFolder / "assistant-sessions.json"));
  EXPECT_TRUE(std::filesystem::exists(otherFolder / "assistant-sessions.json"));
  EXPECT_TRUE(std::filesystem::exists(root() / "Assistant"));
}

TEST_F(AssistantDataCleanupTest, RunsOnlyOnce) {
  run();
  loop.runPending();
  EXPECT_EQ(lines, std::vector<std::string>{"[AssistantDataCleanup] removed 0 item(s)"});

  lines.clear();
  writeText(root() / "assistant-conversation.json", "x");
  standard->set("tovix.formwell.mascot.a", 1);
  run();
  loop.runPending();
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(std::filesystem::exists(root() / "assistant-conversation.json"));
  EXPECT_TRUE(standard->object("tovix.formwell.mascot.a"));
}

}  // namespace
}  // namespace tovix::account

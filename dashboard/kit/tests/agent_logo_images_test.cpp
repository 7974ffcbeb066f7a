#include "dashboard/kit/agent_logo_images.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace tovix::dashboard {
namespace {

using agents::AgentSource;

// A resource folder whose "Images" files the probe decodes when their names
// are in `decodable`; every probe is noted by file name, in order.
class AgentLogoImagesTest : public ::testing::Test {
 protected:
  void put(const std::string& file) {
    std::filesystem::create_directories(root_ / "Images");
    std::ofstream(root_ / "Images" / file) << "art";
  }

  platform::testing::TempFolder root_;
  std::set<std::string> decodable;
  std::vector<std::string> probed;
  AgentLogoImages images{root_.path(), [this](const std::filesystem::path& file) {
                           probed.push_back(file.filename().string());
                           return decodable.contains(file.filename().string());
                         }};
};

TEST_F(AgentLogoImagesTest, AnUnknownAgentHasNoLogoToLookFor) {
  put("service-logo-dev-claude.png");
  decodable = {"service-logo-dev-claude.png"};
  EXPECT_EQ(images.image(AgentSource::unknown), std::nullopt);
  EXPECT_TRUE(probed.empty());
  EXPECT_EQ(AgentLogoImages::resourceName(AgentSource::unknown), std::nullopt);
  EXPECT_TRUE(AgentLogoImages::extensions(AgentSource::unknown).empty());
}

TEST_F(AgentLogoImagesTest, AFoundLogoIsKeptAndNotReadAgain) {
  put("service-logo-dev-claude.png");
  decodable = {"service-logo-dev-claude.png"};
  EXPECT_EQ(images.image(AgentSource::claudeCode), "Images/service-logo-dev-claude.png");
  std::filesystem::remove(root_ / "Images" / "service-logo-dev-claude.png");
  EXPECT_EQ(images.image(AgentSource::claudeCode), "Images/service-logo-dev-claude.png");
  EXPECT_EQ(probed, std::vector<std::string>{"service-logo-dev-claude.png"});
}

TEST_F(AgentLogoImagesTest, AMissingOrUndecodableLogoIsLookedForAgainNextTime) {
  EXPECT_EQ(images.image(AgentSource::codex), std::nullopt);
  EXPECT_TRUE(probed.empty()) << "no file, nothing to decode";

  put("service-logo-dev-codex.png");
  EXPECT_EQ(images.image(AgentSource::codex), std::nullopt);
  EXPECT_EQ(images.image(AgentSource::codex), std::nullopt);
  EXPECT_EQ(probed.size(), 2u) << "an undecodable file is tried on every call";

  decodable = {"service-logo-dev-codex.png"};
  EXPECT_EQ(images.image(AgentSource::codex), "Images/service-logo-dev-codex.png");
}

TEST_F(AgentLogoImagesTest, OpenCodeTriesAVectorFileBeforeABitmapOthersOnlyABitmap) {
  put("service-logo-opencode.svg");
  put("service-logo-opencode.png");
  decodable = {"service-logo-opencode.png"};
  EXPECT_EQ(images.image(AgentSource::openCode), "Images/service-logo-opencode.png");
  EXPECT_EQ(probed, (std::vector<std::string>{"service-logo-opencode.svg", "service-logo-opencode.png"}));

  put("service-logo-kimi-code.svg");
  decodable = {"service-logo-kimi-code.svg"};
  EXPECT_EQ(images.image(AgentSource::kimiCode), std::nullopt);

  AgentLogoImages fresh{root_.path(), [](const std::filesystem::path&) { return true; }};
  EXPECT_EQ(fresh.image(AgentSource::openCode), "Images/service-logo-opencode.svg");
}

TEST_F(AgentLogoImagesTest, CallersOnManyThreadsShareOneDecoding) {
  put("service-logo-hermes.png");
  std::atomic<int> decodings = 0;
  AgentLogoImages shared{root_.path(), [&](const std::filesystem::path&) {
                           ++decodings;
                           return true;
                         }};
  std::vector<std::thread> callers;
  std::atomic<int> found = 0;
  for (int i = 0; i < 8; ++i) {
    callers.emplace_back([&] { found += shared.image(AgentSource::hermes).has_value(); });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(found, 8);
  EXPECT_EQ(decodings, 1);
}

}  // namespace
}  // namespace tovix::dashboard

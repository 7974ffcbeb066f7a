#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/testing/captured_log.h"
#include "player/download_folder.h"
#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 40 days before the loop's clock starts: past the 30 days the eviction keeps.
constexpr double kOld = 1'750'000'000.0 - 40 * 86'400;

void writeDated(const fs::path& file, const std::string& text, double modified) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
  const timeval times[2] = {{static_cast<time_t>(modified), 0}, {static_cast<time_t>(modified), 0}};
  ::utimes(file.c_str(), times);
}

std::string cacheKey(const std::string& link) { return mascot::stableCacheKey(*mascot::MediaURL::parse(link)); }

const json kCatConfig = {
    {"version", "1"},
    {"name", "Cat"},
    {"initialNode", "idle"},
    {"autoPlay", true},
    {"nodes", json::array({{{"id", "idle"}, {"name", "Idle"}}})},
    {"edges", json::array({{{"id", "e1"},
                            {"source", "idle"},
                            {"target", "idle"},
                            {"isLoop", true},
                            {"duration", 1},
                            {"videos", {{"hevc", "https://cdn.example/cat.mov?sig=1"}}}}})}};

// A home whose caches hold old media: the installed mascot's clip, its saved
// delivery and the AV1 clip that delivery names, and a clip and a delivery
// nobody names any more.
class MascotMediaRoad : public AppRoadFixture {
 protected:
  // `otherAccountsLibrary`: the "mascots.json" of an account that is not
  // signed in, when there is one.
  explicit MascotMediaRoad(std::optional<std::string> otherAccountsLibrary = std::nullopt)
      : AppRoadFixture({.prepareHome = [otherAccountsLibrary](const fs::path& home) {
          const platform::Paths paths{home};
          writeDated(paths.appDataFolder() / kUserId / "mascots.json",
                     json::array({{{"savedMascotSchemaVersion", 2},
                                         {"id", "11111111-1111-4111-8111-111111111111"},
                                         {"name", "Cat"},
                                         {"config", kCatConfig},
                                         {"addedAt", 10},
                                         {"listingId", "L1"}}})
                         .dump(),
                     kOld);
          if (otherAccountsLibrary)
            writeDated(paths.appDataFolder() / "other-user" / "mascots.json", *otherAccountsLibrary, kOld);
          const auto cache = mascot::VideoCache::folderIn(paths);
          for (const auto* link : {kInstalledClip, kDeliveredClip, kForgottenClip})
            writeDated(cache / cacheKey(link), "clip", kOld);
          const auto deliveries = paths.appDataFolder() / mascot::MascotDeliveryLibrary::kFolderName;
          const json edge = {{"source", "idle"}, {"isLoop", true}, {"videos", {{"av1", kDeliveredClip}}}};
          const json record = {{"recordVersion", mascot::MascotDeliveryLibrary::kRecordVersion},
                               {"delivery", {{"runtimeGraph", {{"edges", json::array({edge})}}}}}};
          writeDated(deliveries / (fingerprint() + ".json"), record.dump(), kOld);
          writeDated(deliveries / (kForgottenFingerprint + std::string(".json")), "{}", kOld);
        }}) {}

  static std::string fingerprint() {
    return *mascot::MascotDeliveryFingerprint::of(mascot::TovixAnimationConfig::fromJson(kCatConfig));
  }
  bool cached(const char* link) const { return fs::exists(mascot::VideoCache::folderIn(paths) / cacheKey(link)); }
  bool saved(const std::string& name) const {
    return fs::exists(paths.appDataFolder() / mascot::MascotDeliveryLibrary::kFolderName / (name + ".json"));
  }
  void drainBackground() {
    do {
      standIns.background.waitUntilIdle();
    } while (loop.runPending() > 0);
  }

  static constexpr const char* kInstalledClip = "https://cdn.example/cat.mov";
  static constexpr const char* kDeliveredClip = "https://cdn.example/cat-av1.mp4?sig=2";
  static constexpr const char* kForgottenClip = "https://cdn.example/old.mp4";
  static constexpr const char* kForgottenFingerprint = "0123456789abcdef0123456789abcdef";
};

TEST_F(MascotMediaRoad, TheStartEvictsOnlyOldMediaNoInstalledMascotNames) {
  drainBackground();

  EXPECT_TRUE(cached(kInstalledClip));
  EXPECT_TRUE(cached(kDeliveredClip)) << "the clip that plays here is the saved delivery's";
  EXPECT_FALSE(cached(kForgottenClip));
  EXPECT_TRUE(saved(fingerprint()));
  EXPECT_FALSE(saved(kForgottenFingerprint));
  EXPECT_TRUE(runtime->mascotMedia().deliveries().record(fingerprint()));
}

// Captures what is printed from before the store is made.
struct PrintedLines {
  platform::testing::CapturedLog log;
};

// Another account's library cannot be read.
class UnreadableMascotsRoad : protected PrintedLines, public MascotMediaRoad {
 protected:
  UnreadableMascotsRoad() : MascotMediaRoad("{}") {}
};

TEST_F(UnreadableMascotsRoad, AMascotsFileThatCannotBeReadKeepsEverything) {
  drainBackground();

  EXPECT_TRUE(log.contains("[tovix-desktop] VideoCache: eviction skipped, a mascots file could not be read"));
  EXPECT_TRUE(cached(kForgottenClip));
  EXPECT_TRUE(saved(kForgottenFingerprint));
}

TEST_F(AppRoadFixture, PlayersDownloadIntoAFolderOfThisProcessInTheUsersMediaRoot) {
  const auto& downloads = runtime->playerSurroundings().downloads;
  ASSERT_TRUE(downloads);
  EXPECT_EQ(downloads->path().parent_path(), player::DownloadFolder::rootIn(paths));
  EXPECT_TRUE(fs::is_directory(downloads->path()));
}

}  // namespace
}  // namespace tovix::store

#include "mascot/media/mascot_delivery_library.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;
using Source = std::optional<MascotDeliverySource>;

constexpr double kDay = 86'400;

TovixAnimationConfig namedConfig(const std::string& name = "Cat") {
  return TovixAnimationConfig::fromJson({{"version", "1"},
                                       {"name", name},
                                       {"initialNode", "a"},
                                       {"autoPlay", true},
                                       {"nodes", json::array()},
                                       {"edges", json::array()}});
}

class MascotDeliveryLibraryTest : public ::testing::Test {
 protected:
  std::filesystem::path fileOf(const TovixAnimationConfig& saved) const {
    return library_.folder() / (*MascotDeliveryFingerprint::of(saved) + ".json");
  }

  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(library_.folder());
    std::ofstream(library_.folder() / name) << text;
  }

  // Dates the entry `age` seconds before now, without following a link.
  void age(const std::string& name, double seconds) const {
    const double at = clock_.now() - seconds;
    const timespec times[2] = {{static_cast<time_t>(at), 0}, {static_cast<time_t>(at), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (library_.folder() / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }

  platform::testing::TempFolder temp_;
  platform::ManualClock clock_{1'750'000'000.0};
  MascotDeliveryLibrary library_{temp_ / "support" / MascotDeliveryLibrary::kFolderName, clock_};
};

TEST(MascotDeliverySourceTest, KeysAndEquality) {
  EXPECT_EQ(MascotDeliverySource::owner("m1").mascotKey(), "owner:m1");
  EXPECT_EQ(MascotDeliverySource::marketplace("cat", "L1").mascotKey(), "marketplace:L1");
  EXPECT_EQ(MascotDeliverySource::marketplace("cat").mascotKey(), "marketplace:cat");
  EXPECT_EQ(MascotDeliverySource::marketplace("cat"), MascotDeliverySource::marketplace("cat"));
  EXPECT_NE(MascotDeliverySource::marketplace("cat"), MascotDeliverySource::marketplace("cat", ""));
  EXPECT_NE(MascotDeliverySource::marketplace("x"), MascotDeliverySource::owner("x"));
}

TEST_F(MascotDeliveryLibraryTest, SavesTheRecordAndReadsItBack) {
  const auto cat = namedConfig();
  library_.save(R"({"runtimeGraph":{"clip":"https://cdn.example/a.mp4"}})", cat,
                MascotDeliverySource::marketplace("cat"));

  std::error_code error;
  const auto saved = platform::parseJson(*platform::readFile(fileOf(cat), 1 << 20, error));
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (json{{"recordVersion", 1},
                          {"savedAt", "2025-06-15T15:06:40Z"},
                          {"delivery", {{"runtimeGraph", {{"clip", "https://cdn.example/a.mp4"}}}}},
                          {"source", {{"kind", "marketplace"}, {"slug", "cat"}}}}));
  EXPECT_EQ(std::filesystem::status(library_.folder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  const auto record = library_.record(*MascotDeliveryFingerprint::of(cat));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->delivery, R"({"runtimeGraph":{"clip":"https://cdn.example/a.mp4"}})");
  EXPECT_EQ(record->source, MascotDeliverySource::marketplace("cat"));
}

TEST_F(MascotDeliveryLibraryTest, ASecondSaveReplacesTheFirstWhateverItsSource) {
  const auto cat = namedConfig();
  library_.save("[1]", cat, MascotDeliverySource::marketplace("cat", "L1"));
  library_.save("[2]", cat, MascotDeliverySource::owner("m1"));
  library_.save("[3]", namedConfig("Dog"), std::nullopt);

  const auto record = library_.record(*MascotDeliveryFingerprint::of(cat));
  EXPECT_EQ(record->delivery, "[2]");
  EXPECT_EQ(record->source, MascotDeliverySource::owner("m1"));
  EXPECT_EQ(library_.record(*MascotDeliveryFingerprint::of(namedConfig("Dog")))->source, std::nullopt);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(library_.folder()), {}), 2);
}

TEST_F(MascotDeliveryLibraryTest, TextThatIsNotADocumentIsNotSaved) {
  for (const char* text : {"not json", "\"text\"", "42", "null", ""}) {
    library_.save(text, namedConfig(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(library_.folder())) << text;
  }
}

TEST_F(MascotDeliveryLibraryTest, AFailedWriteIsReportedOnTheConsole) {
  std::filesystem::create_directories(library_.folder().parent_path());
  std::ofstream(library_.folder()) << "a file where the folder belongs";
  std::vector<std::string> lines;
  platform::LogCapture capture([&](platform::LogStream, const std::string& line) { lines.push_back(line); });

  library_.save("{}", namedConfig(), std::nullopt);

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[tovix-desktop] mascot delivery not saved: ")) << lines[0];
}

TEST_F(MascotDeliveryLibraryTest, ReadsSourcesAndDeliveriesStrictly) {
  const std::string fingerprint(32, 'a');
  const struct {
    const char* file;
    std::optional<std::string> delivery;
    Source source;
  } cases[] = {
      {R"({"delivery":{"a":"x/y"},"source":{"kind":"owner","resourceId":"m1"}})", R"({"a":"x/y"})",
       MascotDeliverySource::owner("m1")},
      {R"({"delivery":[],"source":{"kind":"owner"}})", "[]", std::nullopt},
      {R"({"delivery":[],"source":{"kind":"canvas","resourceId":"m1"}})", "[]", std::nullopt},
      {R"({"delivery":[],"source":{"kind":"marketplace","slug":"cat","listingId":7}})", "[]",
       MascotDeliverySource::marketplace("cat")},
      {R"({"delivery":[],"source":{"kind":"marketplace","listingId":"L1"}})", "[]", std::nullopt},
      {R"({"delivery":[],"source":{"kind":1}})", "[]", std::nullopt},
      {R"({"delivery":[],"source":"owner"})", "[]", std::nullopt},
      {R"({"delivery":"text"})", std::nullopt, std::nullopt},
      {R"({"delivery":3})", std::nullopt, std::nullopt},
      {R"({"source":{"kind":"owner","resourceId":"m1"}})", std::nullopt, std::nullopt},
      {R"([{"delivery":{}}])", std::nullopt, std::nullopt},
      {"not json", std::nullopt, std::nullopt},
  };
  for (const auto& test : cases) {
    write(fingerprint + ".json", test.file);
    const auto record = library_.record(fingerprint);
    EXPECT_EQ(record.has_value(), test.delivery.has_value()) << test.file;
    if (!record) continue;
    EXPECT_EQ(record->delivery, *test.delivery) << test.file;
    EXPECT_EQ(record->source, test.source) << test.file;
  }
}

TEST_F(MascotDeliveryLibraryTest, OnlyFingerprintsNameFiles) {
  write("notes.json", R"({"delivery":{}})");
  write(std::string(32, 'A') + ".json", R"({"delivery":{}})");
  for (const std::string& name : std::vector<std::string>{"notes", "../support/notes", std::string(32, 'A'),
                                                         std::string(31, 'a'), ""}) {
    EXPECT_FALSE(library_.record(name)) << name;
  }
  EXPECT_FALSE(library_.record(std::string(32, 'b'))) << "missing file";
}

TEST_F(MascotDeliveryLibraryTest, EvictsOnlyOldEntriesThatAreNotKept) {
  const std::string kept(32, 'a');
  const std::string old(32, 'b');
  const std::string recent(32, 'c');
  const std::string target = (temp_ / "outside.json").string();
  std::ofstream(target) << "{}";
  for (const auto& name : {kept + ".json", old + ".json", recent + ".json", std::string("stray.txt")})
    write(name, "{}");
  std::filesystem::create_symlink(target, library_.folder() / "link.json");
  age(kept + ".json", 365 * kDay);
  age(old + ".json", 31 * kDay);
  age(recent + ".json", 29 * kDay);
  age("stray.txt", 31 * kDay);
  age("link.json", 31 * kDay);

  library_.evictStale({kept}, 30 * kDay);

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(library_.folder())) {
    left.insert(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{kept + ".json", recent + ".json"}));
  EXPECT_TRUE(std::filesystem::exists(target)) << "the link's target stays";
}

TEST_F(MascotDeliveryLibraryTest, EvictingAMissingFolderDoesNothing) {
  library_.evictStale({}, 0);
  EXPECT_FALSE(std::filesystem::exists(library_.folder()));
}

}  // namespace
}  // namespace tovix::mascot

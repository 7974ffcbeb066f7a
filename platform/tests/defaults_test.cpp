#include "platform/defaults.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::platform {
namespace {

using Dictionary = DefaultsValue::Dictionary;
using Array = DefaultsValue::Array;

class DefaultsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / "config" / "com.tovix.desktop.json"; }
  std::unique_ptr<Defaults> open() { return std::make_unique<Defaults>(file(), clock_); }

  std::string contents(const std::filesystem::path& path) const {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  nlohmann::json document() const { return parseJson(contents(file())).value(); }
  void writeRaw(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  std::vector<std::filesystem::path> corruptCopies() const {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
      if (entry.path().filename().string().starts_with("com.tovix.desktop.json.corrupt-"))
        copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  testing::TempFolder folder_;
  ManualClock clock_{1'714'564'800.0};  // 2024-05-01T12:00:00Z
};

TEST_F(DefaultsTest, EveryKindOfValueSurvivesAReload) {
  const Dictionary values = {
      {"flag", true},
      {"count", std::int64_t{-9'000'000'000}},
      {"ratio", 2.0},
      {"name", "Pim \"the\" mascot"},
      {"when", DefaultsDate{1'714'564'800.25}},
      {"bytes", Bytes{0x00, 0xff, 0x10}},
      {"emptyBytes", Bytes{}},
      {"list", Array{1, "two", Array{DefaultsDate{3.5}, Bytes{4}}, Dictionary{{"k", false}}}},
      {"nested", Dictionary{{"inner", Dictionary{{"when", DefaultsDate{-1.0}}}}, {"list", Array{}}}},
      // Dictionaries shaped like the file's own tagged values.
      {"looksLikeDate", Dictionary{{"$date", 1.5}}},
      {"looksLikeData", Dictionary{{"$data", "AAE"}}},
      {"looksLikeEscape", Dictionary{{"$dictionary", Dictionary{{"$date", 2}}}}},
      {"notATag", Dictionary{{"$date", 1.5}, {"other", 1}}},
  };
  {
    auto defaults = open();
    for (const auto& [key, value] : values) defaults->set(key, value);
  }
  auto reloaded = open();
  for (const auto& [key, value] : values) EXPECT_EQ(reloaded->object(key), value) << key;
  EXPECT_EQ(reloaded->date("when"), 1'714'564'800.25);
  EXPECT_EQ(reloaded->data("bytes"), (Bytes{0x00, 0xff, 0x10}));
  EXPECT_FALSE(reloaded->date("looksLikeDate"));
  EXPECT_TRUE(corruptCopies().empty());

  struct stat info{};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(file().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(DefaultsTest, RegisteredDefaultsStayOutOfTheFile) {
  auto defaults = open();
  defaults->registerDefaults({{"overlay_enabled", true}, {"serverPort", 45832}});
  EXPECT_TRUE(defaults->object("overlay_enabled"));
  EXPECT_TRUE(defaults->boolValue("overlay_enabled"));
  EXPECT_FALSE(defaults->object("analytics_enabled"));

  defaults->set("serverPort", 45833);
  defaults->set("other", "x");
  EXPECT_EQ(defaults->integer("serverPort"), 45833);
  EXPECT_EQ(document(), (nlohmann::json{{"serverPort", 45833}, {"other", "x"}}));

  defaults->remove("serverPort");
  EXPECT_EQ(defaults->integer("serverPort"), 45832);
  EXPECT_EQ(document(), (nlohmann::json{{"other", "x"}}));

  // A later registration of a key replaces the earlier one.
  defaults->registerDefaults({{"serverPort", 45840}});
  EXPECT_EQ(defaults->integer("serverPort"), 45840);
  EXPECT_FALSE(open()->object("overlay_enabled"));
}

TEST_F(DefaultsTest, TypedGettersConvertOnlyBetweenNumbersAndBooleans) {
  auto defaults = open();
  defaults->set("true", true);
  defaults->set("two", 2);
  defaults->set("zero", 0.0);
  defaults->set("threeNine", 3.9);
  defaults->set("minusThreeNine", -3.9);
  defaults->set("huge", 1e300);
  defaults->set("text", "12");
  defaults->set("date", DefaultsDate{5.0});

  struct Case {
    const char* key;
    bool flag;
    std::int64_t integer;
    double number;
  };
  const Case cases[] = {
      {"true", true, 1, 1.0},
      {"two", true, 2, 2.0},
      {"zero", false, 0, 0.0},
      {"threeNine", true, 3, 3.9},
      {"minusThreeNine", true, -3, -3.9},
      {"huge", true, std::numeric_limits<std::int64_t>::max(), 1e300},
      {"text", false, 0, 0.0},
      {"date", false, 0, 0.0},
      {"absent", false, 0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(defaults->boolValue(c.key), c.flag) << c.key;
    EXPECT_EQ(defaults->integer(c.key), c.integer) << c.key;
    EXPECT_DOUBLE_EQ(defaults->doubleValue(c.key), c.number) << c.key;
  }
  EXPECT_FALSE(defaults->string("two"));
  EXPECT_EQ(defaults->string("text"), "12");
  EXPECT_FALSE(defaults->date("threeNine"));
  EXPECT_FALSE(defaults->data("text"));
  EXPECT_FALSE(defaults->array("text"));
  EXPECT_FALSE(defaults->dictionary("date"));
}

TEST_F(DefaultsTest, ObserversHearRealChangesOfTheirKeyOnly) {
  auto defaults = open();
  std::vector<std::int64_t> seen;
  auto connection = defaults->observe("count", [&] { seen.push_back(defaults->integer("count")); });

  defaults->set("count", 1);
  defaults->set("count", 1);
  defaults->set("other", 1);
  defaults->set("count", 1.0);  // another kind is another value
  defaults->remove("count");
  defaults->remove("count");
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 1, 0}));

  connection.disconnect();
  defaults->set("count", 5);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DefaultsTest, ANonFiniteNumberIsRefused) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogStream, const std::string& line) { lines.push_back(line); });
  auto defaults = open();
  defaults->set("ratio", 1.5);
  defaults->set("ratio", std::nan(""));
  defaults->set("list", Array{1, DefaultsDate{INFINITY}});
  EXPECT_EQ(defaults->doubleValue("ratio"), 1.5);
  EXPECT_FALSE(defaults->object("list"));
  EXPECT_EQ(document(), (nlohmann::json{{"ratio", 1.5}}));
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(DefaultsTest, AnUnreadableFileIsMovedAsideBeforeAnyWrite) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogStream, const std::string& line) { lines.push_back(line); });
  writeRaw("{\"serverPort\": 45833,");

  auto defaults = open();
  EXPECT_FALSE(defaults->object("serverPort"));
  const auto copies = corruptCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename(), "com.tovix.desktop.json.corrupt-20240501T120000Z");
  EXPECT_EQ(contents(copies[0]), "{\"serverPort\": 45833,");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[Defaults] ")) << lines[0];

  defaults->set("serverPort", 45834);
  EXPECT_EQ(open()->integer("serverPort"), 45834);
  EXPECT_EQ(contents(copies[0]), "{\"serverPort\": 45833,");
}

TEST_F(DefaultsTest, UnreadableValuesCostOnlyThemselvesAndAreKeptAside) {
  LogCapture quiet([](LogStream, const std::string&) {});
  const std::string original = R"({"good": 1, "null": null, "badDate": {"$date": "x"}, "badData": {"$data": "!"}})";
  writeRaw(original);
  auto defaults = open();
  EXPECT_EQ(defaults->integer("good"), 1);
  EXPECT_FALSE(defaults->object("null"));
  EXPECT_FALSE(defaults->object("badDate"));
  EXPECT_FALSE(defaults->object("badData"));

  // A second bad file in the same second keeps the first copy.
  writeRaw("[]");
  open();
  const auto copies = corruptCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(contents(copies[0]), original);
  EXPECT_EQ(copies[1].filename(), "com.tovix.desktop.json.corrupt-20240501T120000Z-2");
  EXPECT_EQ(contents(copies[1]), "[]");
}

TEST_F(DefaultsTest, SuitesLiveInTheProgramsConfigFolder) {
  Paths paths(folder_.path());
  EXPECT_EQ(Defaults::appSuite(paths, clock_)->file(),
            folder_ / ".config" / "tovix-desktop" / "com.tovix.desktop.json");
  EXPECT_EQ(Defaults::standard(paths, clock_)->file(), folder_ / ".config" / "tovix-desktop" / "standard.json");
}

#ifndef NDEBUG
using DefaultsDeathTest = DefaultsTest;

TEST_F(DefaultsDeathTest, EveryReadAndWriteAbortsOffTheThreadThatFirstUsedIt) {
  const std::vector<std::pair<const char*, std::function<void(Defaults&)>>> uses = {
      {"string", [](Defaults& defaults) { defaults.string("name"); }},
      {"boolValue", [](Defaults& defaults) { defaults.boolValue("flag"); }},
      {"storedKeys", [](Defaults& defaults) { defaults.storedKeys(); }},
      {"set", [](Defaults& defaults) { defaults.set("name", "Pim"); }},
      {"remove", [](Defaults& defaults) { defaults.remove("name"); }},
      {"registerDefaults", [](Defaults& defaults) { defaults.registerDefaults({{"flag", true}}); }},
      {"observe", [](Defaults& defaults) { (void)defaults.observe("name", [] {}); }},
  };
  for (const auto& use : uses) {
    SCOPED_TRACE(use.first);
    const auto defaults = open();
    defaults->boolValue("flag");
    EXPECT_DEATH(std::thread([&] { use.second(*defaults); }).join(), "Defaults used off the thread of its loop");
  }
}
#endif

}  // namespace
}  // namespace tovix::platform

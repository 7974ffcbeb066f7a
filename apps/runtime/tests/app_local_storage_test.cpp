#include "apps/runtime/app_local_storage.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/json_text.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

namespace fs = std::filesystem;
using agents::AnyCodable;
using nlohmann::json;

void putFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The files in `folder` other than storage.json.
std::vector<fs::path> asideCopies(const fs::path& folder) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "storage.json") copies.push_back(entry.path());
  }
  return copies;
}

class AppLocalStorageTest : public ::testing::Test {
 protected:
  AppLocalStorage makeStorage() { return AppLocalStorage("pim", support_.path(), clock_); }
  fs::path storageFile() const { return support_ / "apps" / "pim" / "storage.json"; }
  json storedDocument() const { return *platform::parseJson(platform::testing::fileText(storageFile())); }

  platform::testing::TempFolder support_;
  platform::ManualClock clock_{1'750'000'000.0};
};

TEST_F(AppLocalStorageTest, ReadingBeforeAnyWriteTouchesNoFile) {
  auto storage = makeStorage();
  EXPECT_EQ(storage.fileURL(), storageFile());
  EXPECT_EQ(storage.readData("missing"), std::nullopt);
  EXPECT_TRUE(storage.keys().empty());
  EXPECT_FALSE(fs::exists(support_ / "apps"));
}

TEST_F(AppLocalStorageTest, WritesKeepOneSortedObjectThatTheNextRunReads) {
  auto storage = makeStorage();
  ASSERT_TRUE(storage.write(std::string("first"), "zeta"));
  EXPECT_EQ(fs::status(storageFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(storage.write(json{{"url", "a/b"}, {"count", 2}}, "alpha"));
  ASSERT_TRUE(storage.write(std::string("second"), "zeta"));

  const auto text = platform::testing::fileText(storageFile());
  EXPECT_LT(text.find("\"alpha\""), text.find("\"zeta\""));
  EXPECT_NE(text.find(R"("a\/b")"), std::string::npos) << "slashes are escaped as the file format has them";
  EXPECT_NE(text.find('\n'), std::string::npos) << "pretty printed";
  EXPECT_EQ(storedDocument(), (json{{"alpha", {{"count", 2}, {"url", "a/b"}}}, {"zeta", "second"}}));

  auto nextRun = makeStorage();
  const auto object = nextRun.readData("alpha");
  ASSERT_TRUE(object);
  EXPECT_EQ(*object, R"({"count":2,"url":"a\/b"})");
  EXPECT_EQ(nextRun.readData("zeta"), "\"second\"");
}

TEST_F(AppLocalStorageTest, RemovingRewritesTheFileEvenForAnAbsentKey) {
  auto storage = makeStorage();
  ASSERT_TRUE(storage.write(1, "kept"));
  ASSERT_TRUE(storage.write(2, "gone"));
  EXPECT_TRUE(storage.remove("gone"));
  EXPECT_EQ(storedDocument(), (json{{"kept", 1}}));

  fs::remove(storageFile());
  EXPECT_TRUE(storage.remove("never-there"));
  EXPECT_EQ(storedDocument(), (json{{"kept", 1}}));
  EXPECT_EQ(storage.keys(), std::vector<std::string>{"kept"});
}

TEST_F(AppLocalStorageTest, AValueWithoutAJsonFormIsRefusedAndChangesNothing) {
  auto storage = makeStorage();
  ASSERT_TRUE(storage.write(1, "kept"));
  EXPECT_FALSE(storage.write(AnyCodable(std::nan("")), "kept"));
  EXPECT_FALSE(storage.write(AnyCodable(INFINITY), "other"));
  EXPECT_EQ(storage.readData("kept"), "1");
  EXPECT_EQ(storage.readData("other"), std::nullopt);
  EXPECT_EQ(storedDocument(), (json{{"kept", 1}}));
}

TEST_F(AppLocalStorageTest, AnUndecodableFileIsEmptyForTheRunAndSetAsideBeforeTheNextWrite) {
  const std::map<std::string, std::string> files = {
      {"not json", "{\"memory\": "}, {"a list", "[1, 2]"}, {"a text", "\"memory\""}};
  for (const auto& [name, contents] : files) {
    SCOPED_TRACE(name);
    platform::testing::TempFolder support;
    const auto file = support / "apps" / "pim" / "storage.json";
    putFile(file, contents);
    AppLocalStorage storage("pim", support.path(), clock_);
    platform::testing::CapturedLog log;

    EXPECT_EQ(storage.readData("memory"), std::nullopt);
    EXPECT_TRUE(storage.keys().empty());
    EXPECT_EQ(platform::testing::fileText(file), contents) << "reading alone sets nothing aside";
    EXPECT_TRUE(log.contains("[AppStorage:pim] load failed: "));

    ASSERT_TRUE(storage.write(std::string("fresh"), "memory"));
    const auto copies = asideCopies(file.parent_path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename(), "storage.json.corrupt-20250615T150640Z");
    EXPECT_EQ(platform::testing::fileText(copies[0]), contents);
    EXPECT_EQ(*platform::parseJson(platform::testing::fileText(file)), (json{{"memory", "fresh"}}));

    ASSERT_TRUE(storage.write(std::string("again"), "memory"));
    EXPECT_EQ(asideCopies(file.parent_path()).size(), 1u) << "only the undecodable file is set aside";
  }
}

TEST_F(AppLocalStorageTest, AnUnreadableFileIsNeverWrittenOverAndIsReadOnTheNextUse) {
  // A FIFO cannot be read as a file, but an atomic rename would replace it.
  fs::create_directories(storageFile().parent_path());
  ASSERT_EQ(mkfifo(storageFile().c_str(), 0600), 0);
  auto storage = makeStorage();
  platform::testing::CapturedLog log;

  EXPECT_FALSE(storage.write(std::string("lost?"), "memory"));
  EXPECT_FALSE(storage.remove("memory"));
  EXPECT_FALSE(storage.persist());
  EXPECT_EQ(storage.readData("memory"), std::nullopt);
  EXPECT_TRUE(fs::is_fifo(storageFile()));
  EXPECT_TRUE(asideCopies(storageFile().parent_path()).empty());
  EXPECT_TRUE(log.contains("[AppStorage:pim] load failed: "));

  fs::remove(storageFile());
  putFile(storageFile(), R"({"memory": {"rituals": 3}})");
  EXPECT_EQ(storage.readData("memory"), R"({"rituals":3})");
  ASSERT_TRUE(storage.write(true, "seen"));
  EXPECT_EQ(storedDocument(), (json{{"memory", {{"rituals", 3}}}, {"seen", true}}));
}

TEST_F(AppLocalStorageTest, AFailedWriteKeepsTheChangeForTheNextOne) {
  auto storage = makeStorage();
  ASSERT_TRUE(storage.write(1, "first"));
  // A folder in the file's place makes the rename fail.
  fs::remove(storageFile());
  fs::create_directories(storageFile() / "blocker");
  platform::testing::CapturedLog log;

  EXPECT_FALSE(storage.write(2, "second"));
  EXPECT_TRUE(log.contains("[AppStorage:pim] persist failed: "));
  EXPECT_EQ(storage.readData("second"), "2");

  fs::remove_all(storageFile());
  ASSERT_TRUE(storage.write(3, "third"));
  EXPECT_EQ(storedDocument(), (json{{"first", 1}, {"second", 2}, {"third", 3}}));
}

}  // namespace
}  // namespace tovix::apps

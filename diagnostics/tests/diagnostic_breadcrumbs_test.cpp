#include "diagnostics/diagnostic_breadcrumbs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "diagnostics/testing/files_on_disk.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {
namespace {

constexpr const char* kTime = "2025-06-15T15:06:40.250Z";

class DiagnosticBreadcrumbsTest : public ::testing::Test {
 protected:
  std::vector<std::string> fileLines() {
    loop.runPending();
    return testing::linesOf(breadcrumbs.logURL());
  }

  platform::testing::TempFolder folder;
  platform::ManualClock clock{1'750'000'000.25};
  platform::ManualLoop loop;
  platform::testing::CapturedLog log;
  DiagnosticBreadcrumbs breadcrumbs{folder.path(), clock, loop};
};

TEST_F(DiagnosticBreadcrumbsTest, WritesTimeEventAndSortedFieldsToStandardOutputAndTheLog) {
  breadcrumbs.mark("window.route", {{"b", 2}, {"a", "two words"}});
  breadcrumbs.mark("app.did_resign_active");

  const auto expected = std::vector<std::string>{std::string(kTime) + " window.route a=two words b=2",
                                                 std::string(kTime) + " app.did_resign_active"};
  EXPECT_EQ(fileLines(), expected);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[diagnostic] " + expected[0], "[diagnostic] " + expected[1]}));
  EXPECT_EQ(breadcrumbs.logURL(), folder / "diagnostics" / "breadcrumbs.log");
  EXPECT_EQ(testing::permissionsOf(folder / "diagnostics"), 0700u);
  EXPECT_EQ(testing::permissionsOf(breadcrumbs.logURL()), 0600u);
}

TEST_F(DiagnosticBreadcrumbsTest, ValuesAreDescribedAndEscapedSoNoneStartsALine) {
  const std::pair<BreadcrumbValue, std::string> cases[] = {
      {true, "true"},
      {false, "false"},
      {-3, "-3"},
      {1.5, "1.5"},
      {2.0, "2.0"},
      {"line\nforged 2025-01-01T00:00:00.000Z fake.event", "line\\nforged 2025-01-01T00:00:00.000Z fake.event"},
      {"cr\rtab\tbell\x07 del\x7f", "cr\\rtab\\tbell\\x07 del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"next\xC2\x85line sep\xE2\x80\xA8", "next\\u0085line sep\\u2028"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& [value, written] : cases) breadcrumbs.mark("e", {{"v", value}});
  breadcrumbs.mark("name\nwith break", {{"key\nbreak", 1}});

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i], std::string(kTime) + " e v=" + cases[i].second) << i;
  }
  EXPECT_EQ(lines.back(), std::string(kTime) + " name\\nwith break key\\nbreak=1");
}

TEST_F(DiagnosticBreadcrumbsTest, RotatesIntoOneOlderGenerationPastTwoMebibytes) {
  const auto log = breadcrumbs.logURL();
  const auto older = log.string() + ".1";
  std::filesystem::create_directories(log.parent_path());
  testing::writeFile(log, 2'097'100);
  testing::writeFile(older, 10);
  const std::string name(26, 'n');  // time, space, name and line feed: 52 bytes

  breadcrumbs.mark(name);
  loop.runPending();
  EXPECT_EQ(std::filesystem::file_size(log), 2'097'152u);
  EXPECT_EQ(std::filesystem::file_size(older), 10u);

  breadcrumbs.mark(name);
  loop.runPending();
  EXPECT_EQ(std::filesystem::file_size(older), 2'097'152u);
  EXPECT_EQ(std::filesystem::file_size(log), 52u);
  EXPECT_EQ(testing::namesIn(log.parent_path()), (std::vector<std::string>{"breadcrumbs.log", "breadcrumbs.log.1"}));
  EXPECT_EQ(testing::permissionsOf(log), 0600u);
  EXPECT_EQ(testing::permissionsOf(older), 0600u);
}

TEST_F(DiagnosticBreadcrumbsTest, LogFileThatCannotBeOpenedLosesTheLineButKeepsItsContent) {
  std::filesystem::create_directories(breadcrumbs.logURL().parent_path());
  std::filesystem::create_symlink(folder / "elsewhere", breadcrumbs.logURL());
  breadcrumbs.mark("e");
  loop.runPending();
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace tovix::diagnostics

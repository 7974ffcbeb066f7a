#include "hook-sender/server_access.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hook-sender/tests/case_label.h"
#include "platform/testing/temp_folder.h"

namespace tovix::hook_sender {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct PortCase {
  std::string_view text;
  std::optional<std::uint16_t> port;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << testing::caseLabel(c.text); }

class PortText : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortText, ReadsDecimalDigitsBetweenWhiteSpace) { EXPECT_EQ(parsePort(GetParam().text), GetParam().port); }

INSTANTIATE_TEST_SUITE_P(Texts, PortText,
                         ::testing::Values(PortCase{"45832", 45832}, PortCase{"45832\n", 45832},
                                           PortCase{" \t45832\r\n ", 45832}, PortCase{"65535", 65535},
                                           PortCase{"1", 1}, PortCase{"045832", 45832}, PortCase{"0", std::nullopt},
                                           PortCase{"65536", std::nullopt}, PortCase{"70000", std::nullopt},
                                           PortCase{"99999999999999999999999", std::nullopt},
                                           PortCase{"-5", std::nullopt}, PortCase{"+5", std::nullopt},
                                           PortCase{"458 32", std::nullopt}, PortCase{"45832x", std::nullopt},
                                           PortCase{"0x50", std::nullopt}, PortCase{"", std::nullopt},
                                           PortCase{" \n", std::nullopt}));

struct TokenCase {
  std::string_view text;
  std::optional<std::string> token;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << testing::caseLabel(c.text); }

class TokenText : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenText, IsTheTrimmedTextWhenItCanTravelInAHeader) {
  EXPECT_EQ(parseToken(GetParam().text), GetParam().token);
}

INSTANTIATE_TEST_SUITE_P(Texts, TokenText,
                         ::testing::Values(TokenCase{"Zm9v-bar_baz", "Zm9v-bar_baz"}, TokenCase{"abc\n", "abc"},
                                           TokenCase{" \t abc\r\n", "abc"}, TokenCase{"", std::nullopt},
                                           TokenCase{"\n", std::nullopt}, TokenCase{"ab cd", std::nullopt},
                                           TokenCase{"ab\r\nX-Injected: 1", std::nullopt},
                                           TokenCase{"ab\x01", std::nullopt}, TokenCase{"t\xC3\xA9", std::nullopt}));

class RuntimeFiles : public ::testing::Test {
 protected:
  void write(const char* name, std::string_view content) {
    std::filesystem::create_directories(runtime());
    std::ofstream(runtime() / name) << content;
  }
  std::filesystem::path runtime() const { return home / ".tovix-desktop"; }
  std::optional<ServerAccess> read() { return ServerAccess::read(runtime().string(), error); }

  platform::testing::TempFolder home;
  std::string error;
};

TEST_F(RuntimeFiles, ReadsPortAndTokenWrittenWithLineEnds) {
  write("port", "45832\n");
  write("hook-token", "s3cr3t-token\n");
  const auto access = read();
  ASSERT_TRUE(access) << error;
  EXPECT_EQ(access->port, 45832);
  EXPECT_EQ(access->token, "s3cr3t-token");
}

TEST_F(RuntimeFiles, MissingPortFileSaysWhereItLookedAndWhy) {
  write("hook-token", "s3cr3t-token");
  EXPECT_FALSE(read());
  EXPECT_THAT(error, HasSubstr((runtime() / "port").string()));
  EXPECT_THAT(error, HasSubstr("No such file"));
  EXPECT_THAT(error, HasSubstr("is Tovix running?"));
}

TEST_F(RuntimeFiles, BadPortAndBadOrMissingTokenFailWithoutShowingTheToken) {
  write("port", "-5");
  write("hook-token", "s3cr3t-token");
  EXPECT_FALSE(read());
  EXPECT_THAT(error, HasSubstr("holds no port number"));

  write("port", "45832");
  write("hook-token", "s3cr3t token");
  EXPECT_FALSE(read());
  EXPECT_THAT(error, HasSubstr("hook-token holds no usable token"));
  EXPECT_THAT(error, Not(HasSubstr("s3cr3t")));

  std::filesystem::remove(runtime() / "hook-token");
  EXPECT_FALSE(read());
  EXPECT_THAT(error, HasSubstr("hook-token: No such file"));
}

TEST_F(RuntimeFiles, RefusesALinkOrFolderInPlaceOfAFile) {
  write("elsewhere", "45832");
  write("hook-token", "s3cr3t-token");
  std::filesystem::create_symlink(runtime() / "elsewhere", runtime() / "port");
  EXPECT_FALSE(read());
  EXPECT_THAT(error, HasSubstr("Invalid argument"));

  std::filesystem::remove(runtime() / "port");
  std::filesystem::create_directory(runtime() / "port");
  EXPECT_FALSE(read());
}

}  // namespace
}  // namespace tovix::hook_sender

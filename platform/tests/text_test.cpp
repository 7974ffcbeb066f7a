#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::platform {
namespace {

TEST(TrimWhitespaceAndNewlines, TrimsEveryUnicodeSpaceAndLineBreakAtBothEnds) {
  const char* spaces[] = {" ",
                          "\t",
                          "\n",
                          "\r",
                          "\v",
                          "\f",
                          "\xC2\x85",
                          "\xC2\xA0",
                          "\xE1\x9A\x80",
                          "\xE2\x80\x80",
                          "\xE2\x80\x8A",
                          "\xE2\x80\xA8",
                          "\xE2\x80\xA9",
                          "\xE2\x80\xAF",
                          "\xE2\x81\x9F",
                          "\xE3\x80\x80"};
  for (const char* space : spaces) {
    const std::string text = std::string(space) + "a " + space + "b" + space + space;
    EXPECT_EQ(trimWhitespaceAndNewlines(text), std::string("a ") + space + "b") << "space bytes: " << text;
  }
}

TEST(TrimWhitespaceAndNewlines, KeepsWhatIsNotWhiteSpace) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {" \r\n\t ", ""},
      {"\xE2\x80\x8B"
       "a\xE2\x80\x8B",
       "\xE2\x80\x8B"
       "a\xE2\x80\x8B"},  // zero-width space is not white space
      {"a\xE2\x80\x8B", "a\xE2\x80\x8B"},
      {"\xC0\xA0x\xC0\xA0", "\xC0\xA0x\xC0\xA0"},  // overlong form of a space is not UTF-8
      {"\xA0x \xA0", "\xA0x \xA0"},                // a lone continuation byte stays
      {"x\xE2\x80", "x\xE2\x80"},                  // a cut-off character stays
      {"\xE2\x80\xA8\xE3\x80\x80", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trimWhitespaceAndNewlines(c.text), c.expected) << c.text;
}

TEST(LowercasedForMatching, LowersAsciiAndTheKelvinSignOnly) {
  EXPECT_EQ(lowercasedForMatching("ClAuDe-CODE_x1"), "claude-code_x1");
  EXPECT_EQ(lowercasedForMatching("\xE2\x84\xAAIMI"), "kimi");
  EXPECT_EQ(lowercasedForMatching("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");  // É is kept as it is
  EXPECT_EQ(lowercasedForMatching(""), "");
}

TEST(PlatformText, Utf8SequencesAreWellFormedOrRefused) {
  const struct {
    std::string text;
    std::size_t length;  // of the sequence at the start
    const char* what;
  } cases[] = {
      {"a", 1, "ASCII"},
      {std::string("\0", 1), 1, "NUL is ASCII"},
      {"\xC3\xA9", 2, "two bytes"},
      {"\xE2\x82\xAC", 3, "three bytes"},
      {"\xF0\x9F\x98\x80", 4, "four bytes"},
      {"\xF4\x8F\xBF\xBF", 4, "U+10FFFF"},
      {"", 0, "no text"},
      {"\x80", 0, "a stray continuation byte"},
      {"\xC3", 0, "cut off"},
      {"\xE2\x82", 0, "cut off"},
      {"\xC3x", 0, "no continuation byte"},
      {"\xC0\xAF", 0, "overlong"},
      {"\xE0\x9F\xBF", 0, "overlong three-byte form"},
      {"\xF0\x8F\xBF\xBF", 0, "overlong four-byte form"},
      {"\xED\xA0\x80", 0, "a surrogate"},
      {"\xF4\x90\x80\x80", 0, "past U+10FFFF"},
      {"\xF8\x88\x80\x80\x80", 0, "five bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8SequenceLength(c.text), c.length) << c.what;
    EXPECT_EQ(isValidUtf8(c.text), c.length == c.text.size()) << c.what;
  }
  EXPECT_TRUE(isValidUtf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
  EXPECT_FALSE(isValidUtf8("plain \xC3\xA9 \xE2\x82"));
}

TEST(PlatformText, ValidUtf8ReplacesEachMaximalIllFormedRunOnce) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(validUtf8("plain é €  😀"), "plain é €  😀");
  EXPECT_EQ(validUtf8("\x80\xBF"), r + r) << "stray continuation bytes, one each";
  EXPECT_EQ(validUtf8("\xE2\x82"), r) << "a cut-off sequence, as one";
  EXPECT_EQ(validUtf8("\xE2\x82z"), r + "z");
  EXPECT_EQ(validUtf8("\xC0\xAF"), r + r) << "overlong";
  EXPECT_EQ(validUtf8("\xE0\x80\xAF"), r + r + r) << "overlong three-byte form";
  EXPECT_EQ(validUtf8("\xED\xA0\x80"), r + r + r) << "a surrogate";
  EXPECT_EQ(validUtf8("\xF4\x90\x80\x80"), r + r + r + r) << "past U+10FFFF";
  EXPECT_EQ(validUtf8("\xF0\x9F\x98"), r) << "a cut-off emoji";
  EXPECT_EQ(validUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(PlatformText, CanonicallyEquivalentTextsComposeToTheSameBytes) {
  EXPECT_EQ(canonicallyComposed("e\xCC\x81"), "\xC3\xA9") << "e and a combining acute become one character";
  EXPECT_EQ(canonicallyComposed("\xC3\xA9"), "\xC3\xA9");
  EXPECT_EQ(canonicallyComposed("\xE2\x84\xAB"), "\xC3\x85") << "the Angstrom sign is the letter A with ring";
  EXPECT_EQ(canonicallyComposed("Ab c"), "Ab c") << "letter case and spacing are kept";
  EXPECT_EQ(canonicallyComposed("\xEF\xAC\x81"), "\xEF\xAC\x81") << "a compatibility ligature is not canonical";
  EXPECT_EQ(canonicallyComposed("a\x80"), "a\xEF\xBF\xBD");
}

TEST(PlatformText, CasesByTheUnicodeRulesOfNoLanguage) {
  EXPECT_EQ(uppercased("stra\xC3\x9F" "e \xC3\xA9"), "STRASSE \xC3\x89") << "sharp s becomes two letters";
  EXPECT_EQ(uppercased("i"), "I") << "no Turkish dotted capital";
  EXPECT_EQ(lowercased("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(lowercased("I"), "i") << "no Turkish dotless i";
}

}  // namespace
}  // namespace tovix::platform

#include "ui/testing/fixed_text_measurer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovix::ui::testing {
namespace {

struct MeasureCase {
  std::string name;
  std::string text;
  std::optional<double> maxWidth;
  std::optional<int> maxLines;
  TruncationMode truncation;
  std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const MeasureCase& c) { return out << c.name; }

class FixedTextMeasurerCases : public ::testing::TestWithParam<MeasureCase> {};

// 10-point text: 5 points per character, so a 40-point line holds 8 characters.
TEST_P(FixedTextMeasurerCases, BreaksAndTruncatesLines) {
  const MeasureCase& c = GetParam();
  FixedTextMeasurer measurer;
  TextLayout layout = measurer.measure({c.text, Font{"", 10}, c.maxWidth, c.maxLines, c.truncation});

  std::vector<std::string> lines;
  double widest = 0;
  for (const auto& line : layout.lines) {
    lines.push_back(line.text);
    widest = std::max(widest, line.width);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(layout.size, (Size{widest, 12.0 * static_cast<double>(lines.size())}));
  EXPECT_EQ(layout.truncated, c.lines.back().find("…") != std::string::npos);
}

using enum TruncationMode;

INSTANTIATE_TEST_SUITE_P(
    Ui, FixedTextMeasurerCases,
    ::testing::Values(
        MeasureCase{"UnlimitedWidthIsOneLine", "one two three", std::nullopt, std::nullopt, tail, {"one two three"}},
        MeasureCase{"WrapsAtSpaces", "one two three", 40, std::nullopt, tail, {"one two", "three"}},
        MeasureCase{"BreaksWordsWiderThanALine",
                    "supercalifragilistic",
                    25,
                    std::nullopt,
                    tail,
                    {"super", "calif", "ragil", "istic"}},
        MeasureCase{"KeepsHardLineBreaks", "ab\ncd", std::nullopt, std::nullopt, tail, {"ab", "cd"}},
        MeasureCase{"TailTruncation", "Overflowing", 30, 1, tail, {"Overf…"}},
        MeasureCase{"HeadTruncation", "Overflowing", 30, 1, head, {"…owing"}},
        MeasureCase{"MiddleTruncation", "Overflowing", 30, 1, middle, {"Ove…ng"}},
        MeasureCase{"LastLineTakesTheRest", "one two three four", 40, 2, tail, {"one two", "three f…"}},
        MeasureCase{"CountsCharactersNotBytes", "héllo wörld", 25, 1, tail, {"héll…"}},
        MeasureCase{"EmptyTextIsOneEmptyLine", "", 40, std::nullopt, tail, {""}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tovix::ui::testing

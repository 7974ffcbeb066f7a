#include "ui/qt/qt_text_measurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui {
namespace {

class UiQtTextMeasurer : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  TextLayout measure(std::string_view text, std::optional<double> maxWidth = {}, std::optional<int> maxLines = {},
                     TruncationMode truncation = TruncationMode::tail) {
    return measurer_.measure({text, font_, maxWidth, maxLines, truncation});
  }

  FontLibrary fonts_;
  QtTextMeasurer measurer_{fonts_};
  Font font_{"", 14};
};

TEST_F(UiQtTextMeasurer, OneLineIsAsWideAsItsTextAndOneLineSpacingTall) {
  const double lineSpacing = QFontMetricsF(fonts_.font(font_)).lineSpacing();
  TextLayout short_ = measure("Tovix");
  TextLayout long_ = measure("Tovix is watching your agents");

  ASSERT_EQ(short_.lines.size(), 1u);
  EXPECT_EQ(short_.lines[0].text, "Tovix");
  EXPECT_GT(short_.size.width, 0);
  EXPECT_GT(long_.size.width, short_.size.width * 3);
  EXPECT_DOUBLE_EQ(short_.size.height, lineSpacing);
  EXPECT_FALSE(short_.truncated);
  EXPECT_EQ(measure("").lines.size(), 1u) << "empty text still takes a line";
  EXPECT_EQ(measure("one\ntwo").lines.size(), 2u) << "a newline always breaks";
}

TEST_F(UiQtTextMeasurer, TrackingWidensEveryCharacter) {
  const double plain = measure("Tovix").size.width;
  const double tracked = measurer_.measure({"Tovix", font_, {}, {}, TruncationMode::tail, 3}).size.width;
  EXPECT_NEAR(tracked - plain, 5 * 3, 3.5);
}

TEST_F(UiQtTextMeasurer, WrapsAtWordsWithinTheWidthAndTruncatesAtTheLineLimit) {
  const std::string_view text = "the quick brown fox jumps over the lazy dog";
  const double width = measure("the quick brown").size.width + 1;
  TextLayout wrapped = measure(text, width);

  ASSERT_GE(wrapped.lines.size(), 3u);
  EXPECT_EQ(wrapped.lines[0].text, "the quick brown");
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, width) << line.text;
  EXPECT_DOUBLE_EQ(wrapped.size.height, measure("x").size.height * static_cast<double>(wrapped.lines.size()));

  struct Case {
    TruncationMode mode;
    bool ellipsisFirst;
  };
  for (Case c : {Case{TruncationMode::tail, false}, Case{TruncationMode::head, true}}) {
    TextLayout limited = measure(text, width, 2, c.mode);
    ASSERT_EQ(limited.lines.size(), 2u);
    EXPECT_TRUE(limited.truncated);
    const std::string& last = limited.lines[1].text;
    EXPECT_EQ(last.find("…") == 0, c.ellipsisFirst) << last;
    EXPECT_NE(last.find("…"), std::string::npos) << last;
    EXPECT_LE(limited.lines[1].width, width);
  }
}

TEST_F(UiQtTextMeasurer, FacesThatWereNeverRegisteredFallBackToASystemFont) {
  EXPECT_EQ(fonts_.addFolder("/nonexistent/fonts"), 0);
  EXPECT_FALSE(fonts_.hasFace("BricolageGrotesque-Regular"));
  const QFont missing = fonts_.font({"BricolageGrotesque-Regular", 20, FontWeight::bold});
  EXPECT_FALSE(QFontInfo(missing).family().isEmpty());
  EXPECT_EQ(missing.pixelSize(), 20);
  EXPECT_GT(measurer_.measure({"Tovix", {"BricolageGrotesque-Regular", 20}}).size.width, 0);
}

TEST_F(UiQtTextMeasurer, RegistersEveryFaceInTheFontsFolderUnderItsFileName) {
  // scripts/deps fetches the brand fonts into this folder.
  ASSERT_EQ(fonts_.addFolder(TOVIX_FONTS_DIR), 5) << TOVIX_FONTS_DIR;

  const QFont regular = fonts_.font({"BricolageGrotesque-Regular", 20});
  const QFont bold = fonts_.font({"BricolageGrotesque-Bold", 20});
  EXPECT_EQ(QFontInfo(regular).family(), "Bricolage Grotesque");
  EXPECT_EQ(QFontInfo(bold).family(), "Bricolage Grotesque");
  EXPECT_NE(QFontInfo(bold).styleName(), QFontInfo(regular).styleName());
  EXPECT_GT(measurer_.measure({"Tovix", {"BricolageGrotesque-Bold", 20}}).size.width,
            measurer_.measure({"Tovix", {"BricolageGrotesque-Regular", 20}}).size.width);
}

}  // namespace
}  // namespace tovix::ui

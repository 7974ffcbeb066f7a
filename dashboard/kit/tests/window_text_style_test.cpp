#include "dashboard/kit/window_text_style.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dashboard/kit/tovix_type.h"
#include "dashboard/kit/window_fonts.h"
#include "dashboard/kit/window_type.h"

namespace tovix::dashboard {
namespace {

using W = ui::FontWeight;

TEST(WindowTextStyle, TheStylesMatchTheDesign) {
  struct Case {
    const char* name;
    WindowTextStyle style;
    double size;
    W weight;
    double tracking;
    std::optional<double> lineHeight = std::nullopt;
  };
  const Case cases[] = {
      {"headline", WindowType::headline, 52, W::heavy, -4.56, 52},
      {"headlineSmall", WindowType::headlineSmall, 46, W::heavy, -3.82, 46},
      {"clock", WindowType::clock, 96, W::heavy, -10.16, 86},
      {"titleLarge", WindowType::titleLarge, 26, W::heavy, -1.3},
      {"requestTitle", WindowType::requestTitle, 21, W::heavy, -0.84},
      {"cardTitle", WindowType::cardTitle, 20, W::heavy, -0.9},
      {"itemTitleLarge", WindowType::itemTitleLarge, 17, W::heavy, -0.51},
      {"itemTitle", WindowType::itemTitle, 15, W::heavy, -0.38},
      {"rowName", WindowType::rowName, 15, W::bold, -0.15},
      {"rowTime", WindowType::rowTime, 15, W::bold, 0},
      {"button", WindowType::button, 15, W::bold, -0.15},
      {"buttonSmall", WindowType::buttonSmall, 14, W::bold, -0.14},
      {"topBar", WindowType::topBar, 14, W::semibold, 0},
      {"crumb", WindowType::crumb, 14, W::bold, -0.14},
      {"body", WindowType::body, 14, W::regular, 0},
      {"bodyStrong", WindowType::bodyStrong, 14, W::semibold, 0},
      {"lede", WindowType::lede, 15, W::regular, 0},
      {"meta", WindowType::meta, 13, W::semibold, 0},
      {"small", WindowType::small, 13, W::regular, 0},
      {"tag", WindowType::tag, 13, W::bold, 0},
      {"eyebrow", WindowType::eyebrow, 13, W::bold, 1.69},
      {"label", WindowType::label, 13, W::bold, 1.56},
      {"note", WindowType::note, 19, W::semibold, -0.19},
      {"rail", WindowType::rail, 13, W::semibold, 0},
      {"mono", WindowType::mono, 15, W::regular, 0},
      {"monoSmall", WindowType::monoSmall, 13, W::regular, 0},
  };
  for (const auto& c : cases) {
    const std::string name = c.name;
    EXPECT_EQ(c.style.size, c.size) << name;
    EXPECT_EQ(c.style.weight, c.weight) << name;
    EXPECT_EQ(c.style.tracking, c.tracking) << name;
    EXPECT_EQ(c.style.lineHeight, c.lineHeight) << name;
    EXPECT_EQ(c.style.monospacedDigits, name == "clock" || name == "rowTime") << name;
    EXPECT_EQ(c.style.uppercase, name == "eyebrow" || name == "label") << name;
    EXPECT_EQ(c.style.isMonospaced, name == "mono" || name == "monoSmall") << name;
  }
}

TEST(WindowTextStyle, SizedScalesTrackingAndLineHeight) {
  const WindowTextStyle headline = WindowType::headline.sized(26);
  EXPECT_EQ(headline.size, 26);
  EXPECT_DOUBLE_EQ(headline.tracking, -2.28);
  EXPECT_DOUBLE_EQ(*headline.lineHeight, 26);
  EXPECT_EQ(headline.weight, W::heavy);

  const WindowTextStyle item = WindowType::itemTitleLarge.sized(18);
  EXPECT_DOUBLE_EQ(item.tracking, -0.54);
  EXPECT_EQ(item.lineHeight, std::nullopt);

  EXPECT_DOUBLE_EQ(WindowType::eyebrow.sized(26).tracking, 3.38);
  EXPECT_TRUE(WindowType::eyebrow.sized(26).uppercase);
  EXPECT_EQ(WindowType::monoSmall.sized(11).tracking, 0);
  EXPECT_TRUE(WindowType::monoSmall.sized(11).isMonospaced);
  EXPECT_TRUE(WindowType::clock.sized(48).monospacedDigits);

  // A size below one scales as if it were one rather than dividing by it.
  const WindowTextStyle tiny{.size = 0, .tracking = 2, .lineHeight = 3};
  EXPECT_EQ(tiny.sized(10).tracking, 20);
  EXPECT_EQ(tiny.sized(10).lineHeight, 30);
}

TEST(WindowTextStyle, WeightsMapToTheFiveBrandFaces) {
  const std::pair<W, std::string_view> faces[] = {
      {W::ultraLight, "BricolageGrotesque-Regular"}, {W::thin, "BricolageGrotesque-Regular"},
      {W::light, "BricolageGrotesque-Regular"},      {W::regular, "BricolageGrotesque-Regular"},
      {W::medium, "BricolageGrotesque-Medium"},      {W::semibold, "BricolageGrotesque-SemiBold"},
      {W::bold, "BricolageGrotesque-Bold"},          {W::heavy, "BricolageGrotesque-ExtraBold"},
      {W::black, "BricolageGrotesque-ExtraBold"},
  };
  for (const auto& [weight, face] : faces) {
    EXPECT_EQ(WindowFonts::bricolage(weight), face) << static_cast<int>(weight);
  }
  EXPECT_EQ(WindowType::headline.font(), (ui::Font{"BricolageGrotesque-ExtraBold", 52, W::heavy}));
  EXPECT_EQ(WindowType::meta.font(), (ui::Font{"BricolageGrotesque-SemiBold", 13, W::semibold}));
}

TEST(WindowTextStyle, MonospacedStylesUseTheSystemMonospacedFont) {
  EXPECT_EQ(WindowType::mono.font(), (ui::Font{"monospace", 15, W::regular}));
  EXPECT_EQ(WindowType::monoSmall.font(), (ui::Font{"monospace", 13, W::regular}));
}

TEST(WindowTextStyle, OverlayFontsUseTheBrandFace) {
  EXPECT_EQ(TovixType::section, (ui::Font{"BricolageGrotesque-SemiBold", 18, W::semibold}));
  EXPECT_EQ(TovixType::label, (ui::Font{"BricolageGrotesque-SemiBold", 14, W::semibold}));
  EXPECT_EQ(TovixType::body, (ui::Font{"BricolageGrotesque-Regular", 13, W::regular}));
  EXPECT_EQ(TovixType::caption, (ui::Font{"BricolageGrotesque-Regular", 12, W::regular}));
  EXPECT_EQ(TovixType::metadata, (ui::Font{"BricolageGrotesque-Medium", 11, W::medium}));
}

}  // namespace
}  // namespace tovix::dashboard

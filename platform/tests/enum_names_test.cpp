#include "platform/enum_names.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tovix::platform {
namespace {

enum class Shade : std::uint8_t { light, dark, highContrast };

constexpr auto kShadeNames =
    enumNames<Shade>({{Shade::light, "light"}, {Shade::dark, "dark"}, {Shade::highContrast, "high_contrast"}});

TEST(EnumNames, NamesAndParsesEveryValueBothWays) {
  static_assert(kShadeNames.name(Shade::dark) == "dark");
  static_assert(kShadeNames.parse("high_contrast") == Shade::highContrast);
  static_assert(kShadeNames.values() == std::array{Shade::light, Shade::dark, Shade::highContrast});
  for (const Shade shade : kShadeNames.values())
    EXPECT_EQ(kShadeNames.parse(kShadeNames.name(shade)), shade) << kShadeNames.name(shade);
}

TEST(EnumNames, ParsesOnlyTheExactTexts) {
  for (const char* text : {"", "Dark", "DARK", "dark ", " dark", "highContrast", "high-contrast", "unknown"})
    EXPECT_EQ(kShadeNames.parse(text), std::nullopt) << text;
}

TEST(EnumNames, AValueOutsideTheTableHasNoName) {
  EXPECT_EQ(kShadeNames.name(static_cast<Shade>(3)), "");
  EXPECT_EQ(kShadeNames.name(static_cast<Shade>(255)), "");
}

}  // namespace
}  // namespace tovix::platform

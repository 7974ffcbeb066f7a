#include "ui/symbol_icons.h"

#include <gtest/gtest.h>

namespace tovix::ui {
namespace {

TEST(UiSymbolIcons, MapsSymbolNamesToIconLigatures) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"arrow.branch", "call_split"},       {"checkmark", "check"}, {"xmark.circle.fill", "cancel"},
      {"wrench.and.screwdriver", "handyman"}, {"gearshape", "settings"},
  };
  for (const auto& [symbol, icon] : cases) EXPECT_EQ(materialIconFor(symbol), icon) << symbol;
}

TEST(UiSymbolIcons, UnknownNamesHaveNoIcon) {
  for (std::string_view name : {"", "checkmark.", "checkmar", "no.such.symbol", "zzz"}) {
    EXPECT_EQ(materialIconFor(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace tovix::ui

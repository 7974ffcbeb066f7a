#include "app/hotkeys/us_keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::app {
namespace {

TEST(UsKeyboardLayoutTest, KeysTypeTheCharacterOfTheirKeysym) {
  struct TextCase {
    std::int64_t keyCode;
    std::optional<std::string> text;
  };
  const TextCase cases[] = {
      {0, "a"},  {46, "m"}, {29, "0"},         {41, ";"},          {50, "`"},          {49, " "},
      {83, "1"}, {67, "*"}, {65, "."},         {36, std::nullopt}, {76, std::nullopt}, {117, std::nullopt},
      {122, std::nullopt},  {10, std::nullopt}, {-5, std::nullopt},
  };
  UsKeyboardLayout layout;
  for (const TextCase& c : cases) EXPECT_EQ(layout.typedText(c.keyCode), c.text) << c.keyCode;
}

}  // namespace
}  // namespace tovix::app

#include <gtest/gtest.h>

#include "control/arbitration/app_attention_mode.h"
#include "control/arbitration/resolved_app_attention.h"
#include "platform/json_reader.h"

namespace tovix::control {
namespace {

TEST(AppAttentionModeTest, BuildsOnlyFromTheExactRawTexts) {
  for (auto mode : {AppAttentionMode::background, AppAttentionMode::focused, AppAttentionMode::exclusive}) {
    EXPECT_EQ(appAttentionModeFromRawValue(rawValue(mode)), mode);
    EXPECT_EQ(decodeAppAttentionMode(encodeAppAttentionMode(mode)), mode);
  }
  for (const char* text : {"Background", "", "urgent", "focused "}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(appAttentionModeFromRawValue(text), std::nullopt);
    try {
      decodeAppAttentionMode(nlohmann::json(text), "attentionMode");
      FAIL() << "decoded";
    } catch (const platform::DecodingError& error) {
      EXPECT_EQ(error.kind(), platform::DecodingError::Kind::dataCorrupted);
      EXPECT_EQ(error.codingPath(), "attentionMode");
    }
  }
  EXPECT_THROW(decodeAppAttentionMode(nlohmann::json(1)), platform::DecodingError);
}

TEST(AppAttentionModeTest, OrdersByStrength) {
  EXPECT_LT(AppAttentionMode::background, AppAttentionMode::focused);
  EXPECT_LT(AppAttentionMode::focused, AppAttentionMode::exclusive);
  EXPECT_FALSE(AppAttentionMode::focused < AppAttentionMode::focused);
}

TEST(AttentionGateTest, LetsThroughBackgroundUnownedAndTheOwner) {
  struct Case {
    const char* name;
    ResolvedAppAttention attention;
    const char* itemApp;
    bool passes;
  };
  const Case cases[] = {
      {"background with an owner", {"a", AppAttentionMode::background, 50, std::nullopt}, "b", true},
      {"focused on another app", {"a", AppAttentionMode::focused, 50, std::nullopt}, "b", false},
      {"exclusive on another app", {"a", AppAttentionMode::exclusive, 50, std::nullopt}, "b", false},
      {"focused without an owner", {std::nullopt, AppAttentionMode::focused, 50, std::nullopt}, "b", true},
      {"the owner itself", {"a", AppAttentionMode::exclusive, 50, std::nullopt}, "a", true},
      {"owner differing in case", {"work-with-me", AppAttentionMode::focused, 50, std::nullopt}, "Work-With-Me", false},
      {"unowned", ResolvedAppAttention::unowned(), "b", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.attention.passesGate(c.itemApp), c.passes);
  }
}

}  // namespace
}  // namespace tovix::control

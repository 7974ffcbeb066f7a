#include "agents/hook_event_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/json_reader.h"

namespace tovix::agents {

void PrintTo(HookEventType value, std::ostream* out) { *out << rawValue(value); }

namespace {

using Json = nlohmann::json;

TEST(HookEventType, ListsTheTwentyFiveNamesInOrderAndEachParsesBack) {
  ASSERT_EQ(kAllHookEventTypes.size(), 25u);
  EXPECT_EQ(rawValue(kAllHookEventTypes.front()), "SessionStart");
  EXPECT_EQ(rawValue(kAllHookEventTypes.back()), "WorktreeRemove");
  std::set<std::string_view> names;
  for (const HookEventType type : kAllHookEventTypes) {
    names.insert(rawValue(type));
    EXPECT_EQ(hookEventTypeFromRawValue(rawValue(type)), type) << rawValue(type);
    EXPECT_EQ(Json(type), Json(std::string(rawValue(type))));
    EXPECT_EQ(Json(type).get<HookEventType>(), type);
  }
  EXPECT_EQ(names.size(), 25u);
  EXPECT_EQ(rawValue(HookEventType::postToolUseFailure), "PostToolUseFailure");
  EXPECT_EQ(rawValue(HookEventType::teammateIdle), "TeammateIdle");
}

TEST(HookEventType, NamesAreCaseSensitive) {
  EXPECT_EQ(hookEventTypeFromRawValue("Stop"), HookEventType::stop);
  EXPECT_EQ(hookEventTypeFromRawValue("stop"), std::nullopt);
  EXPECT_EQ(hookEventTypeFromRawValue("STOP"), std::nullopt);
  EXPECT_EQ(hookEventTypeFromRawValue("beforeSubmitPrompt"), std::nullopt);
  EXPECT_EQ(hookEventTypeFromRawValue(""), std::nullopt);
}

TEST(HookEventType, DecodingAnUnknownNameFailsNamingIt) {
  try {
    (void)Json("stop").get<HookEventType>();
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), platform::DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.description(), "Cannot initialize HookEventType from invalid String value stop");
  }
  try {
    (void)Json(12).get<HookEventType>();
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), platform::DecodingError::Kind::typeMismatch);
  }
}

}  // namespace
}  // namespace tovix::agents

#include "apps/reminders/user_reminder.h"

#include <gtest/gtest.h>

#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using platform::DecodingError;

TEST(ReminderWhatTest, NormalizedPutsCustomWordsOnOneTrimmedLineOfAtMost80Characters) {
  struct Case {
    std::string text;
    std::optional<std::string> expected;
  };
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  const Case cases[] = {
      {"Call\nmum", "Call mum"},
      {"a\r\nb", "a  b"},
      {"a\xE2\x80\xA8" "b\xC2\x85" "c", "a b c"},
      {"  \n\t \r\n ", std::nullopt},
      {"", std::nullopt},
      {"  stand up  ", "stand up"},
      {std::string(100, 'x'), std::string(80, 'x')},
      {family + std::string(80, 'y'), family + std::string(79, 'y')},
  };
  for (const auto& c : cases) {
    const auto normalized = ReminderWhat::custom(c.text).normalized();
    if (!c.expected) {
      EXPECT_FALSE(normalized) << c.text;
    } else {
      ASSERT_TRUE(normalized) << c.text;
      EXPECT_EQ(*normalized, ReminderWhat::custom(*c.expected));
    }
  }
  EXPECT_EQ(ReminderWhat::stretch().normalized(), ReminderWhat::stretch());
}

TEST(ReminderScheduleTest, ClampedHoldsEachValueToItsLimits) {
  const std::pair<ReminderSchedule, ReminderSchedule> cases[] = {
      {ReminderSchedule::every(0), ReminderSchedule::every(1)},
      {ReminderSchedule::every(-5), ReminderSchedule::every(1)},
      {ReminderSchedule::every(45), ReminderSchedule::every(45)},
      {ReminderSchedule::every(481), ReminderSchedule::every(480)},
      {ReminderSchedule::daily(24, 60), ReminderSchedule::daily(23, 59)},
      {ReminderSchedule::daily(-1, 30), ReminderSchedule::daily(0, 30)},
      {ReminderSchedule::once(5), ReminderSchedule::once(5)},
  };
  for (const auto& [schedule, expected] : cases) EXPECT_EQ(schedule.clamped(), expected) << toJson(schedule).dump();
}

TEST(UserReminderTest, RoundTripsWithSortedKeysAndAbsentOptionalsLeftOut) {
  UserReminder reminder{.id = *platform::Uuid::parse("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"),
                        .what = ReminderWhat::custom("Call back"),
                        .schedule = ReminderSchedule::every(30),
                        .createdAt = 1750000000.5,
                        .anchorAt = 1750000100};
  EXPECT_EQ(toJson(reminder).dump(),
            R"({"anchorAt":1750000100.0,"createdAt":1750000000.5,"id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9",)"
            R"("schedule":{"minutes":30,"type":"every"},"what":{"kind":"custom","text":"Call back"}})");
  EXPECT_EQ(userReminderFromJson(toJson(reminder)), reminder);

  reminder.schedule = ReminderSchedule::daily(15, 30);
  reminder.lastDueAt = 1;
  reminder.snoozedUntil = 2;
  reminder.isOff = true;
  EXPECT_EQ(userReminderFromJson(toJson(reminder)), reminder);
  reminder.schedule = ReminderSchedule::once(1750009999.25);
  EXPECT_EQ(userReminderFromJson(toJson(reminder)), reminder);
}

TEST(UserReminderTest, DecodingReadsWhatTheFileMayHoldAndNoMore) {
  const auto base = nlohmann::json::parse(
      R"({"id":"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9","createdAt":1,"anchorAt":2,"extra":true,)"
      R"("schedule":{"type":"every","minutes":0,"hour":3},"what":{"kind":"water","text":"stray"}})");
  const auto decoded = userReminderFromJson(base);
  EXPECT_EQ(decoded.what, ReminderWhat::water());
  EXPECT_EQ(decoded.schedule, ReminderSchedule::every(0));
  EXPECT_TRUE(decoded.isOn());
  EXPECT_FALSE(toJson(decoded).contains("isOff"));

  struct Case {
    const char* name;
    nlohmann::json patch;
    DecodingError::Kind kind;
    std::string path;
    std::string description;
  };
  const Case cases[] = {
      {"unknown kind", {{"what", {{"kind", "nap"}}}}, DecodingError::Kind::dataCorrupted, "what.kind",
       "Unknown reminder kind nap"},
      {"custom without text", {{"what", {{"kind", "custom"}}}}, DecodingError::Kind::keyNotFound, "what.text", ""},
      {"unknown schedule", {{"schedule", {{"type", "weekly"}}}}, DecodingError::Kind::dataCorrupted, "schedule.type",
       "Unknown reminder schedule weekly"},
      {"daily without minute", {{"schedule", {{"type", "daily"}, {"hour", 9}}}}, DecodingError::Kind::keyNotFound,
       "schedule.minute", ""},
      {"once at a text", {{"schedule", {{"type", "once"}, {"at", "soon"}}}}, DecodingError::Kind::typeMismatch,
       "schedule.at", ""},
      {"no anchor", {{"anchorAt", nullptr}}, DecodingError::Kind::valueNotFound, "anchorAt", ""},
      {"bad id", {{"id", "nope"}}, DecodingError::Kind::dataCorrupted, "id", ""},
      {"isOff a number", {{"isOff", 1}}, DecodingError::Kind::typeMismatch, "isOff", ""},
  };
  for (const auto& c : cases) {
    auto json = base;
    for (const auto& [key, value] : c.patch.items()) json[key] = value;
    try {
      userReminderFromJson(json);
      ADD_FAILURE() << c.name << " decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name;
      EXPECT_EQ(error.codingPath(), c.path) << c.name;
      if (!std::string(c.description).empty()) EXPECT_EQ(error.description(), c.description) << c.name;
    }
  }
}

}  // namespace
}  // namespace tovix::apps

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tovix::apps {

// What a reminder is about: one of three built-in kinds or the user's words.
class ReminderWhat {
 public:
  enum class Kind : std::uint8_t { water, breakTime, stretch, custom };

  static ReminderWhat water() { return ReminderWhat(Kind::water, {}); }
  static ReminderWhat breakTime() { return ReminderWhat(Kind::breakTime, {}); }
  static ReminderWhat stretch() { return ReminderWhat(Kind::stretch, {}); }
  static ReminderWhat custom(std::string text) { return ReminderWhat(Kind::custom, std::move(text)); }

  Kind kind() const { return kind_; }
  // The user's words; empty for the built-in kinds.
  const std::string& text() const { return text_; }
  // "water", "break", "stretch" or "custom", as stored and reported.
  std::string_view kindName() const;

  // The value as it may be saved: the custom words on one line, trimmed and
  // cut to 80 characters; nothing when no words are left.
  std::optional<ReminderWhat> normalized() const;

  friend bool operator==(const ReminderWhat&, const ReminderWhat&) = default;

 private:
  ReminderWhat(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

  Kind kind_;
  std::string text_;
};

nlohmann::json toJson(const ReminderWhat& what);
// Throws platform::DecodingError; `codingPath` names the value in messages.
ReminderWhat reminderWhatFromJson(const nlohmann::json& value, const std::string& codingPath);

}  // namespace tovix::apps

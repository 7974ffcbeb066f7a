#include "apps/reminders/reminder_what.h"

#include "platform/enum_names.h"
#include "platform/json_reader.h"
#include "platform/text.h"
#include "platform/user_characters.h"

namespace tovix::apps {
namespace {

constexpr std::size_t kMaxCustomCharacters = 80;

constexpr auto kKindNames = platform::enumNames<ReminderWhat::Kind>({
    {ReminderWhat::Kind::water, "water"},
    {ReminderWhat::Kind::breakTime, "break"},
    {ReminderWhat::Kind::stretch, "stretch"},
    {ReminderWhat::Kind::custom, "custom"},
});

// The UTF-8 length of the line break at the start of `text`, or 0: U+000A to
// U+000D, U+0085, U+2028 and U+2029.
std::size_t lineBreakLength(std::string_view text) {
  if (!text.empty() && text[0] >= '\n' && text[0] <= '\r') return 1;
  if (text.starts_with("\xC2\x85")) return 2;
  if (text.starts_with("\xE2\x80\xA8") || text.starts_with("\xE2\x80\xA9")) return 3;
  return 0;
}

// Every line break code point becomes one space.
std::string onOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t length = lineBreakLength(text)) {
      line += ' ';
      text.remove_prefix(length);
    } else {
      line += text.front();
      text.remove_prefix(1);
    }
  }
  return line;
}

}  // namespace

std::string_view ReminderWhat::kindName() const { return kKindNames.name(kind_); }

std::optional<ReminderWhat> ReminderWhat::normalized() const {
  if (kind_ != Kind::custom) return *this;
  const std::string line = onOneLine(text_);
  const std::string_view trimmed = platform::trimWhitespaceAndNewlines(line);
  if (trimmed.empty()) return std::nullopt;
  return custom(platform::firstCharacters(trimmed, kMaxCustomCharacters));
}

nlohmann::json toJson(const ReminderWhat& what) {
  nlohmann::json json = {{"kind", what.kindName()}};
  if (what.kind() == ReminderWhat::Kind::custom) json["text"] = what.text();
  return json;
}

ReminderWhat reminderWhatFromJson(const nlohmann::json& value, const std::string& codingPath) {
  const platform::JsonObjectReader reader(value, codingPath);
  const std::string kind = reader.requiredString("kind");
  const auto parsed = kKindNames.parse(kind);
  if (!parsed) {
    throw platform::DecodingError(platform::DecodingError::Kind::dataCorrupted, reader.codingPath("kind"),
                                  "Unknown reminder kind " + kind);
  }
  switch (*parsed) {
    case ReminderWhat::Kind::water: return ReminderWhat::water();
    case ReminderWhat::Kind::breakTime: return ReminderWhat::breakTime();
    case ReminderWhat::Kind::stretch: return ReminderWhat::stretch();
    case ReminderWhat::Kind::custom: return ReminderWhat::custom(reader.requiredString("text"));
  }
  return ReminderWhat::water();
}

}  // namespace tovix::apps

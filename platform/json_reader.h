#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::platform {

// Why a JSON value could not be read as the type asked for. The decoding of a
// record throws it and gives no partial result.
class DecodingError : public std::runtime_error {
 public:
  enum class Kind {
    typeMismatch,   // a value of another JSON type than the one expected
    valueNotFound,  // null where a value is required
    keyNotFound,    // a required member is missing
    dataCorrupted,  // not JSON, or a value that the type does not accept
  };

  // `codingPath` leads from the decoded root to the value ("tool_input.path",
  // "workspace_roots[1]"); empty at the root.
  DecodingError(Kind kind, std::string codingPath, std::string description);

  Kind kind() const { return kind_; }
  const std::string& codingPath() const { return codingPath_; }
  const std::string& description() const { return description_; }

 private:
  Kind kind_;
  std::string codingPath_;
  std::string description_;
};

// Why a value could not be written as JSON (a value the JSON form cannot
// hold, such as a non-finite number).
class EncodingError : public std::runtime_error {
 public:
  EncodingError(std::string codingPath, std::string description);

  const std::string& codingPath() const { return codingPath_; }
  const std::string& description() const { return description_; }

 private:
  std::string codingPath_;
  std::string description_;
};

// "null", "a Boolean", "an integer", "a number", "a string", "an array",
// "an object", for messages.
std::string_view describeJsonKind(const nlohmann::json& value);

// `path` extended by a member key or an array index.
std::string codingPathAppending(std::string_view path, std::string_view key);
std::string codingPathAppending(std::string_view path, std::size_t index);

// Throws DecodingError (typeMismatch): "Expected <expected> but found <kind>".
[[noreturn]] void throwTypeMismatch(std::string codingPath, std::string_view expected, const nlohmann::json& found);

// The value as a signed 64-bit integer when it is a JSON integer that fits.
// A number written with a fraction or an exponent (4.0, 4.5, 1e2) is not an
// integer, nor is a Boolean or a number in quotes.
std::optional<std::int64_t> jsonInteger(const nlohmann::json& value);

// Strict typed reads of the members of one JSON object. A missing member and
// a null member both read as absent; a member of another type throws
// DecodingError (typeMismatch) naming its key. Nothing is converted between
// kinds: a string field needs a JSON string, an integer field a JSON integer
// that fits in 64 bits (see jsonInteger). The reader refers to the object; it
// must not outlive it.
class JsonObjectReader {
 public:
  // Throws DecodingError (typeMismatch) when `value` is not a JSON object.
  explicit JsonObjectReader(const nlohmann::json& value, std::string codingPath = {});

  // The member, or nullptr when it is missing or null.
  const nlohmann::json* find(std::string_view key) const;

  std::optional<std::string> string(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<std::int64_t> integer(std::string_view key) const;
  // Any JSON number, an integer read as the nearest double.
  std::optional<double> number(std::string_view key) const;
  // A list whose every element is a string.
  std::optional<std::vector<std::string>> stringList(std::string_view key) const;
  // The member when it is an object or an array respectively.
  const nlohmann::json* object(std::string_view key) const;
  const nlohmann::json* array(std::string_view key) const;

  // Reads the keys in order as strings and gives the first present one; the
  // keys after it are not read, so their types do not matter.
  std::optional<std::string> firstString(std::initializer_list<std::string_view> keys) const;

  // A string that must be there: a missing member throws keyNotFound, null
  // throws valueNotFound, another type typeMismatch.
  std::string requiredString(std::string_view key) const;
  // A member that must be there and not null: a missing member throws
  // keyNotFound, null throws valueNotFound ("Expected <expected> but found null.").
  const nlohmann::json& required(std::string_view key, std::string_view expected) const;

  const std::string& codingPath() const { return codingPath_; }
  std::string codingPath(std::string_view key) const { return codingPathAppending(codingPath_, key); }

  [[noreturn]] void throwTypeMismatch(std::string_view key, std::string_view expected,
                                      const nlohmann::json& found) const;

 private:
  const nlohmann::json& object_;
  std::string codingPath_;
};

}  // namespace tovix::platform

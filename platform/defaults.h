#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/defaults_value.h"
#include "platform/paths.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::platform {

// A suite of user settings kept in one JSON file, with registered defaults
// underneath. Reading a key gives the stored value, else the registered one,
// else nothing. Registered defaults live in memory only.
//
// Every change rewrites the whole file atomically (0600, in a 0700 folder). A
// file that cannot be read or decoded is moved aside to
// "<file>.corrupt-<UTC time>" before anything can overwrite it; when even
// that fails, the suite keeps its changes in memory and writes nothing.
//
// Main thread only.
class Defaults {
 public:
  static constexpr const char* kAppSuiteName = "com.tovix.desktop";
  static constexpr const char* kStandardSuiteName = "standard";

  // Reads `file` now; `clock` dates a copy of an unreadable file.
  Defaults(std::filesystem::path file, const Clock& clock);
  Defaults(const Defaults&) = delete;
  Defaults& operator=(const Defaults&) = delete;

  // The application's suite and the standard store, in the program's
  // configuration folder.
  static std::unique_ptr<Defaults> appSuite(const Paths& paths, const Clock& clock);
  static std::unique_ptr<Defaults> standard(const Paths& paths, const Clock& clock);

  const std::filesystem::path& file() const { return file_; }

  // Adds to the registered defaults; a key registered again takes the new value.
  void registerDefaults(const DefaultsValue::Dictionary& values);

  std::optional<DefaultsValue> object(std::string_view key) const;
  // True for true and for a number other than zero; false otherwise.
  bool boolValue(std::string_view key) const;
  // An integer; a number cut to its integer part; a Boolean as 0 or 1; else 0.
  std::int64_t integer(std::string_view key) const;
  // A number; an integer or Boolean converted; else 0.
  double doubleValue(std::string_view key) const;
  // The values of their own kind only; no conversions.
  std::optional<std::string> string(std::string_view key) const;
  std::optional<Date> date(std::string_view key) const;
  std::optional<Bytes> data(std::string_view key) const;
  std::optional<DefaultsValue::Array> array(std::string_view key) const;
  std::optional<DefaultsValue::Dictionary> dictionary(std::string_view key) const;
  // The keys that hold a stored value (registered defaults not included).
  std::vector<std::string> storedKeys() const;

  // Stores and writes the file, then signals the key's observers. An equal
  // stored value changes nothing. A value holding an infinite or NaN number
  // is refused with a log line.
  void set(std::string_view key, DefaultsValue value);
  // Removes the stored value, revealing a registered one; signals only when
  // a value was stored.
  void remove(std::string_view key);

  // Calls `onChange` after each change of the stored value under `key`.
  Connection observe(std::string_view key, std::function<void()> onChange);

 private:
  void load();
  void setAside(std::string_view reason);
  void save();
  void changed(std::string_view key);
  const DefaultsValue* find(std::string_view key) const;

  std::filesystem::path file_;
  const Clock& clock_;
  bool writable_ = true;
  DefaultsValue::Dictionary stored_;
  DefaultsValue::Dictionary registered_;
  std::map<std::string, Signal<>, std::less<>> observers_;
  SequenceChecker sequence_{"Defaults"};
};

}  // namespace tovix::platform

#include "platform/defaults.h"

#include "platform/set_aside.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/files.h"
#include "platform/json_dates.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kLogComponent = "Defaults";
constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;

std::int64_t integerPart(double number) {
  // 2^63 is the first double beyond the int64 range.
  constexpr double kLimit = 9'223'372'036'854'775'808.0;
  if (std::isnan(number)) return 0;
  if (number >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (number < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(number);
}

template <class T>
std::optional<T> copyOf(const DefaultsValue* value) {
  if (const T* typed = value ? value->get<T>() : nullptr) return *typed;
  return std::nullopt;
}

}  // namespace

Defaults::Defaults(std::filesystem::path file, const Clock& clock) : file_(std::move(file)), clock_(clock) { load(); }

std::unique_ptr<Defaults> Defaults::appSuite(const Paths& paths, const Clock& clock) {
  return std::make_unique<Defaults>(paths.appConfigFolder() / (std::string(kAppSuiteName) + ".json"), clock);
}

std::unique_ptr<Defaults> Defaults::standard(const Paths& paths, const Clock& clock) {
  return std::make_unique<Defaults>(paths.appConfigFolder() / (std::string(kStandardSuiteName) + ".json"), clock);
}

void Defaults::load() {
  std::error_code error;
  const auto text = readFile(file_, kMaxFileBytes, error);
  if (!text) {
    if (error != std::errc::no_such_file_or_directory) setAside("cannot be read (" + error.message() + ")");
    return;
  }
  const auto document = parseJson(*text);
  if (!document || !document->is_object()) {
    setAside("is not a JSON object");
    return;
  }
  std::size_t unreadable = 0;
  for (const auto& [key, json] : document->items()) {
    if (auto value = decodeDefaultsValue(json))
      stored_.emplace(key, std::move(*value));
    else
      ++unreadable;
  }
  // The readable values stay; the file still goes aside so the others survive
  // the next write.
  if (unreadable > 0) setAside("has " + std::to_string(unreadable) + " unreadable values");
}

void Defaults::setAside(std::string_view reason) {
  std::error_code error;
  const auto copy = moveAside(file_, clock_.now(), error);
  if (!copy) {
    writable_ = false;
    logLine(kLogComponent, file_.string() + " " + std::string(reason) + " and could not be moved aside (" +
                               error.message() + "); changes are kept in memory only");
    return;
  }
  logLine(kLogComponent, file_.string() + " " + std::string(reason) + "; moved aside to " + copy->string() +
                             ", starting from what could be read");
}

void Defaults::save() {
  if (!writable_) return;
  auto document = nlohmann::json::object();
  for (const auto& [key, value] : stored_) document[key] = encodeDefaultsValue(value);
  const auto text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (auto error = writeFileAtomically(file_, text, {.mode = 0600, .createPrivateFolder = true}))
    logLine(kLogComponent, "could not write " + file_.string() + ": " + error.message());
}

void Defaults::changed(std::string_view key) {
  save();
  if (auto found = observers_.find(key); found != observers_.end()) found->second.emit();
}

std::vector<std::string> Defaults::storedKeys() const {
  sequence_.check();
  std::vector<std::string> keys;
  for (const auto& [key, value] : stored_) keys.push_back(key);
  return keys;
}

const DefaultsValue* Defaults::find(std::string_view key) const {
  sequence_.check();
  if (auto found = stored_.find(key); found != stored_.end()) return &found->second;
  if (auto found = registered_.find(key); found != registered_.end()) return &found->second;
  return nullptr;
}

void Defaults::registerDefaults(const DefaultsValue::Dictionary& values) {
  sequence_.check();
  for (const auto& [key, value] : values) registered_.insert_or_assign(key, value);
}

std::optional<DefaultsValue> Defaults::object(std::string_view key) const {
  if (const auto* value = find(key)) return *value;
  return std::nullopt;
}

bool Defaults::boolValue(std::string_view key) const {
  const auto* value = find(key);
  if (!value) return false;
  if (const auto* flag = value->get<bool>()) return *flag;
  if (const auto* integer = value->get<std::int64_t>()) return *integer != 0;
  if (const auto* number = value->get<double>()) return *number != 0;
  return false;
}

std::int64_t Defaults::integer(std::string_view key) const {
  const auto* value = find(key);
  if (!value) return 0;
  if (const auto* integer = value->get<std::int64_t>()) return *integer;
  if (const auto* number = value->get<double>()) return integerPart(*number);
  if (const auto* flag = value->get<bool>()) return *flag ? 1 : 0;
  return 0;
}

double Defaults::doubleValue(std::string_view key) const {
  const auto* value = find(key);
  if (!value) return 0;
  if (const auto* number = value->get<double>()) return *number;
  if (const auto* integer = value->get<std::int64_t>()) return static_cast<double>(*integer);
  if (const auto* flag = value->get<bool>()) return *flag ? 1 : 0;
  return 0;
}

std::optional<std::string> Defaults::string(std::string_view key) const { return copyOf<std::string>(find(key)); }

std::optional<Date> Defaults::date(std::string_view key) const {
  if (auto date = copyOf<DefaultsDate>(find(key))) return date->seconds;
  return std::nullopt;
}

std::optional<Bytes> Defaults::data(std::string_view key) const { return copyOf<Bytes>(find(key)); }

std::optional<DefaultsValue::Array> Defaults::array(std::string_view key) const {
  return copyOf<DefaultsValue::Array>(find(key));
}

std::optional<DefaultsValue::Dictionary> Defaults::dictionary(std::string_view key) const {
  return copyOf<DefaultsValue::Dictionary>(find(key));
}

void Defaults::set(std::string_view key, DefaultsValue value) {
  sequence_.check();
  if (!value.isFinite()) {
    logLine(kLogComponent, "not stored: the value for " + std::string(key) + " holds an infinite or NaN number");
    return;
  }
  auto found = stored_.find(key);
  if (found != stored_.end()) {
    if (found->second == value) return;
    found->second = std::move(value);
  } else {
    stored_.emplace(std::string(key), std::move(value));
  }
  changed(key);
}

void Defaults::remove(std::string_view key) {
  sequence_.check();
  auto found = stored_.find(key);
  if (found == stored_.end()) return;
  stored_.erase(found);
  changed(key);
}

Connection Defaults::observe(std::string_view key, std::function<void()> onChange) {
  sequence_.check();
  auto found = observers_.find(key);
  if (found == observers_.end()) found = observers_.try_emplace(std::string(key)).first;
  return found->second.connect(std::move(onChange));
}

}  // namespace tovix::platform

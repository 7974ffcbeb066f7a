#include "platform/file_secret_store.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/set_aside.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kLogComponent = "SecretStore";
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

}  // namespace

FileSecretStore::FileSecretStore(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

SecretRead FileSecretStore::read(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  const auto items = load();
  if (!items) return {SecretStatus::error, {}};
  const auto found = items->find({service, account});
  if (found == items->end()) return {SecretStatus::notFound, {}};
  return {SecretStatus::ok, found->second};
}

SecretStatus FileSecretStore::write(const std::string& service, const std::string& account, const std::string& secret) {
  std::lock_guard lock(mutex_);
  auto items = load();
  if (!items) return SecretStatus::error;
  (*items)[{service, account}] = secret;
  return save(*items);
}

SecretStatus FileSecretStore::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  auto items = load();
  if (!items) return SecretStatus::error;
  if (items->erase({service, account}) == 0) return SecretStatus::notFound;
  return save(*items);
}

std::optional<FileSecretStore::Items> FileSecretStore::load() {
  std::error_code error;
  const auto text = readFile(file_, kMaxFileBytes, error);
  if (!text) {
    if (error == std::errc::no_such_file_or_directory) return Items();
    logLine(kLogComponent, "could not read " + file_.string() + ": " + error.message());
    return std::nullopt;
  }
  if (auto items = decode(*text)) return items;
  const auto copy = moveAside(file_, clock_.now(), error);
  if (!copy) {
    logLine(kLogComponent, file_.string() + " does not decode and could not be moved aside (" + error.message() +
                               "); secrets are neither read nor written until it is");
    return std::nullopt;
  }
  logLine(kLogComponent, file_.string() + " does not decode; moved aside to " + copy->string());
  return Items();
}

// {"items": [{"service": ..., "account": ..., "secret": ...}, ...]}; anything
// else, even one malformed item, gives nothing.
std::optional<FileSecretStore::Items> FileSecretStore::decode(std::string_view text) {
  const auto document = parseJson(text);
  if (!document || !document->is_object()) return std::nullopt;
  const auto list = document->find("items");
  if (list == document->end() || !list->is_array()) return std::nullopt;
  Items items;
  for (const auto& item : *list) {
    if (!item.is_object()) return std::nullopt;
    const auto field = [&item](const char* key) -> const std::string* {
      const auto found = item.find(key);
      return found != item.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
    };
    const auto* service = field("service");
    const auto* account = field("account");
    const auto* secret = field("secret");
    if (service == nullptr || account == nullptr || secret == nullptr) return std::nullopt;
    items[{*service, *account}] = *secret;
  }
  return items;
}

SecretStatus FileSecretStore::save(const Items& items) {
  auto list = nlohmann::json::array();
  for (const auto& [key, secret] : items) {
    list.push_back({{"service", key.first}, {"account", key.second}, {"secret", secret}});
  }
  std::string text;
  try {
    text = nlohmann::json{{"items", std::move(list)}}.dump(2) + "\n";
  } catch (const nlohmann::json::type_error&) {
    logLine(kLogComponent, "a service, account or secret is not UTF-8 text; nothing was written");
    return SecretStatus::error;
  }
  if (const auto error = writeFileAtomically(file_, text, {.mode = 0600, .createPrivateFolder = true})) {
    logLine(kLogComponent, "could not write " + file_.string() + ": " + error.message());
    return SecretStatus::error;
  }
  return SecretStatus::ok;
}

}  // namespace tovix::platform

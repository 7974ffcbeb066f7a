#include "agents/claude_account_registry.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "agents/last_path_component.h"
#include "platform/defaults.h"
#include "platform/json_parser.h"
#include "platform/json_reader.h"
#include "platform/notification_center.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::agents {

namespace {

// The colours extra accounts take, in this order.
constexpr std::array<const char*, 4> kPalette{"asagi", "yamabuki", "shu", "beni"};
// The default account's colours: its own first, then the palette.
constexpr std::array<const char*, 5> kDefaultCycle{"daidai", "asagi", "yamabuki", "shu", "beni"};

// The colour after `current` in `cycle`, wrapping; "asagi" for a colour outside it.
template <std::size_t N>
std::string nextColor(const std::array<const char*, N>& cycle, const std::string& current) {
  const auto found = std::ranges::find(cycle, std::string_view(current));
  if (found == cycle.end()) return "asagi";
  return *(std::next(found) == cycle.end() ? cycle.begin() : std::next(found));
}

std::string registryErrorMessage(ClaudeAccountRegistry::RegistryError::Kind kind, const std::string& path) {
  switch (kind) {
    case ClaudeAccountRegistry::RegistryError::Kind::notADirectory:
      return path + " is not a directory";
    case ClaudeAccountRegistry::RegistryError::Kind::duplicate:
      return path + " is already a registered Claude account";
  }
  return path;
}

}  // namespace

ClaudeAccountRegistry::RegistryError::RegistryError(Kind kind, std::string path)
    : std::runtime_error(registryErrorMessage(kind, path)), kind_(kind), path_(std::move(path)) {}

ClaudeAccountRegistry::ClaudeAccountRegistry(platform::Defaults& defaults, std::filesystem::path home,
                                             platform::NotificationCenter& notifications)
    : defaults_(defaults), home_(std::move(home)), notifications_(notifications) {}

ClaudeAccountRegistry::Account ClaudeAccountRegistry::defaultAccount() const {
  return {kDefaultAccountId, defaults_.string(kDefaultAccountLabelKey).value_or(kDefaultLabel), defaultConfigDir(),
          defaults_.string(kDefaultAccountColorKey).value_or(kDefaultColorName)};
}

std::vector<ClaudeAccountRegistry::Account> ClaudeAccountRegistry::extraAccounts() const {
  const auto data = defaults_.data(kExtraAccountsKey);
  if (!data) return {};
  const auto list =
      platform::parseJsonStrict(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
  if (!list || !list->is_array()) return {};
  std::vector<Account> accounts;
  for (const auto& entry : *list) {
    try {
      accounts.push_back(entry.get<Account>());
    } catch (const platform::DecodingError&) {
      // A malformed entry is left out; the others stay usable.
    }
  }
  return accounts;
}

std::vector<ClaudeAccountRegistry::Account> ClaudeAccountRegistry::accounts() const {
  auto all = extraAccounts();
  all.insert(all.begin(), defaultAccount());
  return all;
}

std::optional<ClaudeAccountRegistry::Account> ClaudeAccountRegistry::account(
    std::optional<std::string_view> transcriptPath) const {
  if (!transcriptPath || transcriptPath->empty()) return std::nullopt;
  return owner(*transcriptPath, extraAccounts());
}

std::optional<ClaudeAccountRegistry::Badge> ClaudeAccountRegistry::accountBadge(
    std::optional<std::string_view> transcriptPath) const {
  if (!transcriptPath || transcriptPath->empty()) return std::nullopt;
  const auto extras = extraAccounts();
  if (extras.empty()) return std::nullopt;
  const auto found = owner(*transcriptPath, extras);
  if (!found) return std::nullopt;
  return badge(*found);
}

ClaudeAccountRegistry::Account ClaudeAccountRegistry::addAccount(std::string_view configDir) {
  const std::string path = normalized(configDir);
  std::error_code error;
  if (path.empty() || path.front() != '/' || !std::filesystem::is_directory(path, error)) {
    throw RegistryError(RegistryError::Kind::notADirectory, path);
  }
  auto extras = extraAccounts();
  const auto registered = [&](const Account& account) { return normalized(account.configDir) == path; };
  if (registered(defaultAccount()) || std::ranges::any_of(extras, registered)) {
    throw RegistryError(RegistryError::Kind::duplicate, path);
  }
  const auto unused = std::ranges::find_if(kPalette, [&](std::string_view color) {
    return std::ranges::none_of(extras, [&](const Account& account) { return account.colorName == color; });
  });
  const char* color = unused != kPalette.end() ? *unused : kPalette[extras.size() % kPalette.size()];
  Account account{platform::Uuid::random().text(), lastPathComponent(path), path, color};
  extras.push_back(account);
  persist(extras);
  return account;
}

void ClaudeAccountRegistry::removeAccount(std::string_view id) {
  auto extras = extraAccounts();
  std::erase_if(extras, [&](const Account& account) { return account.id == id; });
  persist(extras);
}

void ClaudeAccountRegistry::renameAccount(std::string_view id, std::string_view label) {
  const std::string trimmed(platform::trimWhitespaceAndNewlines(label));
  if (trimmed.empty()) return;
  if (id == kDefaultAccountId) {
    defaults_.set(kDefaultAccountLabelKey, trimmed);
    notifications_.post(accountsChanged);
    return;
  }
  mutateAccount(id, [&](Account& account) { account.label = trimmed; });
}

void ClaudeAccountRegistry::cycleColor(std::string_view id) {
  if (id == kDefaultAccountId) {
    defaults_.set(kDefaultAccountColorKey, nextColor(kDefaultCycle, defaultAccount().colorName));
    notifications_.post(accountsChanged);
    return;
  }
  mutateAccount(id, [](Account& account) { account.colorName = nextColor(kPalette, account.colorName); });
}

template <class Change>
void ClaudeAccountRegistry::mutateAccount(std::string_view id, Change change) {
  auto extras = extraAccounts();
  const auto found = std::ranges::find(extras, id, &Account::id);
  if (found == extras.end()) return;
  change(*found);
  persist(extras);
}

std::vector<std::string> ClaudeAccountRegistry::discoverCandidates() const {
  std::vector<std::string> skipped = ignoredCandidates();
  for (const auto& account : accounts()) skipped.push_back(normalized(account.configDir));
  std::vector<std::string> found;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(home_, error), end; !error && entry != end; entry.increment(error)) {
    const std::string path = normalized(entry->path().string());
    if (std::ranges::find(skipped, path) == skipped.end() && looksLikeClaudeConfigDir(path)) found.push_back(path);
  }
  if (error) return {};
  std::ranges::sort(found);
  return found;
}

void ClaudeAccountRegistry::ignoreCandidate(std::string_view path) {
  const std::string folder = normalized(path);
  auto ignored = ignoredCandidates();
  if (std::ranges::find(ignored, folder) != ignored.end()) return;
  ignored.push_back(folder);
  defaults_.set(kIgnoredCandidatesKey, platform::DefaultsValue::Array(ignored.begin(), ignored.end()));
}

std::vector<std::string> ClaudeAccountRegistry::ignoredCandidates() const {
  std::vector<std::string> paths;
  for (const auto& value : defaults_.array(kIgnoredCandidatesKey).value_or(platform::DefaultsValue::Array{})) {
    if (const auto* path = value.get<std::string>()) paths.push_back(normalized(*path));
  }
  return paths;
}

bool ClaudeAccountRegistry::looksLikeClaudeConfigDir(const std::filesystem::path& folder) {
  std::error_code error;
  const auto projects = folder / "projects";
  if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_directory(projects, error)) return false;
  const bool hasSettings =
      std::ranges::any_of(std::array{".claude.json", "settings.json", ".credentials.json"},
                          [&](const char* name) { return std::filesystem::exists(folder / name, error); });
  if (!hasSettings) return false;
  // Claude Code names each project's folder after its path, which starts with "-".
  bool empty = true;
  for (std::filesystem::directory_iterator entry(projects, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with("-")) return true;
    empty = false;
  }
  return empty && !error;
}

void ClaudeAccountRegistry::persist(const std::vector<Account>& accounts) {
  // Text that is not UTF-8 is replaced rather than failing the whole list.
  const std::string text = nlohmann::json(accounts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  defaults_.set(kExtraAccountsKey, platform::Bytes(text.begin(), text.end()));
  notifications_.post(accountsChanged);
}

std::optional<ClaudeAccountRegistry::Account> ClaudeAccountRegistry::owner(std::string_view transcriptPath,
                                                                           const std::vector<Account>& extras) const {
  const auto contains = [&](std::string_view configDir) {
    const std::string folder = expanded(configDir);
    // A folder that is not absolute (an empty one above all) would otherwise
    // claim every transcript.
    if (folder.empty() || folder.front() != '/') return false;
    // Agents report transcript paths as they spelled the folder, which may
    // go through a symbolic link: the folder matches in either form.
    return isInside(transcriptPath, folder) || isInside(transcriptPath, resolved(folder));
  };
  for (const auto& extra : extras) {
    if (contains(extra.configDir)) return extra;
  }
  if (contains(defaultConfigDir())) return defaultAccount();
  return std::nullopt;
}

std::string ClaudeAccountRegistry::normalized(std::string_view path) const {
  const std::string folder = expanded(path);
  if (folder.empty() || folder.front() != '/') return folder;
  return resolved(folder);
}

bool ClaudeAccountRegistry::isInside(std::string_view path, const std::string& folder) {
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string ClaudeAccountRegistry::expanded(std::string_view path) const {
  std::string text(path);
  if (text == "~" || text.starts_with("~/")) text = home_.string() + text.substr(1);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string ClaudeAccountRegistry::resolved(const std::string& folder) {
  std::error_code error;
  std::string result = std::filesystem::weakly_canonical(folder, error).string();
  if (error) return folder;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string ClaudeAccountRegistry::defaultConfigDir() const { return home_.string() + "/.claude"; }

void to_json(nlohmann::json& json, const ClaudeAccountRegistry::Account& account) {
  json = {
      {"id", account.id}, {"label", account.label}, {"configDir", account.configDir}, {"colorName", account.colorName}};
}

void from_json(const nlohmann::json& json, ClaudeAccountRegistry::Account& account) {
  const platform::JsonObjectReader reader(json);
  account = {reader.requiredString("id"), reader.requiredString("label"), reader.requiredString("configDir"),
             reader.requiredString("colorName")};
}

void to_json(nlohmann::json& json, const ClaudeAccountRegistry::Badge& badge) {
  json = {{"label", badge.label}, {"colorName", badge.colorName}};
}

void from_json(const nlohmann::json& json, ClaudeAccountRegistry::Badge& badge) {
  const platform::JsonObjectReader reader(json);
  badge = {reader.requiredString("label"), reader.requiredString("colorName")};
}

}  // namespace tovix::agents

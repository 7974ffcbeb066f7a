#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovix::platform {
class Defaults;
class NotificationCenter;
}  // namespace tovix::platform

namespace tovix::agents {

// The Claude Code configuration folders that the program follows, one per
// Claude account: the default account, always "<home>/.claude", and the extra
// accounts the user registered. Everything lives in the application's
// defaults suite (Defaults::kAppSuiteName), so every read sees the latest
// change of any other user of the same suite; the registry keeps no state.
//
// Main thread only, like the Defaults it reads.
class ClaudeAccountRegistry {
 public:
  // JSON: {"id", "label", "configDir", "colorName"}, all four required strings.
  struct Account {
    std::string id;         // "default", or a UUID for an extra account
    std::string label;      // the name shown to the user
    std::string configDir;  // absolute path of the account's configuration folder
    std::string colorName;  // the badge colour's name
    bool operator==(const Account&) const = default;
  };

  // What marks a session or notification as belonging to one account.
  // JSON: {"label", "colorName"}, both required strings.
  struct Badge {
    std::string label;
    std::string colorName;
    bool operator==(const Badge&) const = default;
  };

  // Why addAccount refused a folder; what() is the message for the user.
  class RegistryError : public std::runtime_error {
   public:
    enum class Kind { notADirectory, duplicate };
    RegistryError(Kind kind, std::string path);
    Kind kind() const { return kind_; }
    // The folder as normalised.
    const std::string& path() const { return path_; }

   private:
    Kind kind_;
    std::string path_;
  };

  // Posted on the notification centre, with no details, after every change of
  // the account list.
  static constexpr const char* accountsChanged = "claudeAccountRegistryChanged";

  static constexpr const char* kDefaultAccountId = "default";
  static constexpr const char* kDefaultLabel = "Default";
  static constexpr const char* kDefaultColorName = "daidai";
  static constexpr const char* kExtraAccountsKey = "claude.extraAccounts";
  static constexpr const char* kDefaultAccountLabelKey = "claude.defaultAccountLabel";
  static constexpr const char* kDefaultAccountColorKey = "claude.defaultAccountColor";
  static constexpr const char* kIgnoredCandidatesKey = "claude.ignoredAccountCandidates";

  // `defaults` is the application's suite; `home` the user's home folder.
  // Both `defaults` and `notifications` must outlive the registry.
  ClaudeAccountRegistry(platform::Defaults& defaults, std::filesystem::path home,
                        platform::NotificationCenter& notifications);

  // Built afresh on each read: label and colour from the defaults, else
  // "Default" and "daidai".
  Account defaultAccount() const;
  // The stored extra accounts in the order they were added. The stored JSON
  // array is read entry by entry: an entry that is not a whole account is
  // left out and costs only itself. No data, or data that is not a JSON
  // array, gives none.
  std::vector<Account> extraAccounts() const;
  // The default account followed by the extra accounts.
  std::vector<Account> accounts() const;

  // The account whose configuration folder contains `transcriptPath`: the
  // extra accounts first, in stored order, then the default account. A
  // folder ("~" expanded, trailing "/" dropped) matches when the path starts
  // with it, as written or with symbolic links resolved, followed by "/"; the
  // path itself is taken as given. No path, an empty one, or one outside
  // every folder gives nothing.
  std::optional<Account> account(std::optional<std::string_view> transcriptPath) const;
  // The badge to show for a session with this transcript: the owning
  // account's, and only while extra accounts exist (with the default account
  // alone there is nothing to tell apart).
  std::optional<Badge> accountBadge(std::optional<std::string_view> transcriptPath) const;

  // Registers the folder at `configDir` ("~" expanded, trailing "/" dropped,
  // symbolic links resolved) as a new extra account, labelled with the
  // folder's name and given the first palette colour no extra account uses,
  // then persists. Throws RegistryError when the path is no folder (a
  // relative path included) or is already an account's folder.
  Account addAccount(std::string_view configDir);

  // Forgets the extra accounts with this id; an unknown id stores the list
  // unchanged.
  void removeAccount(std::string_view id);
  // Trims blanks and line breaks; an empty label or an unknown id changes
  // nothing.
  void renameAccount(std::string_view id, std::string_view label);
  // Moves the account's badge to the next colour: the default account's cycle
  // starts with "daidai", the extra accounts' with the palette; a name outside
  // the cycle moves to "asagi". An unknown id changes nothing.
  void cycleColor(std::string_view id);

  // The sorted, normalised folders directly in the home folder (hidden ones
  // included) that look like Claude Code configuration folders and are
  // neither an account's folder nor ignored. An unreadable home gives none.
  std::vector<std::string> discoverCandidates() const;
  // Never offers the folder again; posts no notification.
  void ignoreCandidate(std::string_view path);

  // Stores `accounts` as the whole list of extra accounts and posts
  // accountsChanged. Removing an account is persisting the list without it.
  void persist(const std::vector<Account>& accounts);

  static Badge badge(const Account& account) { return {account.label, account.colorName}; }

 private:
  std::optional<Account> owner(std::string_view transcriptPath, const std::vector<Account>& extras) const;
  std::string normalized(std::string_view path) const;
  static bool isInside(std::string_view path, const std::string& folder);
  // "~" expanded and trailing "/" dropped.
  std::string expanded(std::string_view path) const;
  // With symbolic links resolved; unchanged when that fails.
  static std::string resolved(const std::string& folder);
  std::string defaultConfigDir() const;
  // Applies `change` to the stored extra account with this id and persists;
  // nothing for an unknown id.
  template <class Change>
  void mutateAccount(std::string_view id, Change change);
  std::vector<std::string> ignoredCandidates() const;
  static bool looksLikeClaudeConfigDir(const std::filesystem::path& folder);

  platform::Defaults& defaults_;
  std::filesystem::path home_;
  platform::NotificationCenter& notifications_;
};

// Decoding throws platform::DecodingError when the value is not an object or
// a key is missing or not a string.
void to_json(nlohmann::json& json, const ClaudeAccountRegistry::Account& account);
void from_json(const nlohmann::json& json, ClaudeAccountRegistry::Account& account);
void to_json(nlohmann::json& json, const ClaudeAccountRegistry::Badge& badge);
void from_json(const nlohmann::json& json, ClaudeAccountRegistry::Badge& badge);

}  // namespace tovix::agents

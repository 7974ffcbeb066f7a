#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/auth_service_client.h"
#include "account/auth_service_profile.h"
#include "account/desktop_credential_store.h"
#include "account/local_storage.h"
#include "account/stored_session_validation.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/notification_center.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::diagnostics {
class AnalyticsService;
}

namespace tovix::account {

// The signed-in account: restores a stored session at start, checks it with
// the web service and keeps the profile cache in the application's defaults.
// A session exists when the secret store holds the desktop credential and the
// cache holds the user id. Only a rejection by the service ends a stored
// session; no answer, or no service address, keeps it.
//
// Main thread only. Log lines never carry the credential.
class AuthService {
 public:
  static constexpr const char* kUserIdKey = LocalStorage::kUserIdKey;
  static constexpr const char* kUserEmailKey = "auth_user_email";
  static constexpr const char* kUserNameKey = "auth_user_name";
  static constexpr const char* kUserAvatarUrlKey = "auth_user_avatar_url";
  static constexpr const char* kPendingStateKey = "auth_pending_state";
  static constexpr const char* kPendingCodeVerifierKey = "auth_pending_code_verifier";
  static constexpr const char* kPendingStartedAtKey = "auth_pending_state_started_at";
  static constexpr const char* kDidSignOutNotification = "tovix.auth.didSignOut";
  static constexpr const char* kProfilePath = "/api/desktop/me";
  static constexpr double kValidationTimeoutSeconds = 15;
  static constexpr double kDisplayNameTimeoutSeconds = 60;
  // In user-perceived characters.
  static constexpr std::size_t kMaxDisplayNameLength = 48;

  struct Dependencies {
    DesktopCredentialStore& credentialStore;
    // The application's suite: the profile cache and the analytics opt-in.
    platform::Defaults& appDefaults;
    platform::HttpClient& http;
    // Runs the blocking transfers.
    platform::WorkQueue& background;
    platform::NotificationCenter& notifications;
    diagnostics::AnalyticsService& analytics;
    // The web service's origin (https, or http to this machine); none, or one
    // of another form, makes every request fail at once.
    std::optional<std::string> serviceOrigin;
    // The desktop device id that requests carry.
    std::string deviceId;
  };

  // Restores the stored session from the secret store and the profile cache.
  explicit AuthService(Dependencies dependencies);
  AuthService(const AuthService&) = delete;
  AuthService& operator=(const AuthService&) = delete;

  bool isSignedIn() const { return state_.isSignedIn; }
  const std::optional<std::string>& userId() const { return state_.userId; }
  const std::optional<std::string>& userEmail() const { return state_.userEmail; }
  const std::optional<std::string>& userName() const { return state_.userName; }
  // "none" until a profile arrives.
  const std::string& nameSource() const { return state_.nameSource; }
  bool canSetDisplayName() const { return state_.canSetDisplayName; }
  bool needsDisplayName() const { return state_.needsDisplayName; }
  const std::optional<std::string>& avatarURL() const { return state_.avatarURL; }
  // Moves on every cleared (and later every committed) session.
  std::uint64_t sessionGeneration() const { return sessionGeneration_; }

  // Fires after any of the observable fields above changed.
  platform::Signal<>& changed() { return changed_; }

  // Asks the web service whether the stored credential still holds. The
  // service must outlive the task.
  platform::Task<StoredSessionValidation> validateStoredSessionOnLaunch();

  // Sends the name, trimmed, as the account's display name and applies the
  // profile the service answers with. False without a request for a name
  // that is empty or too long, or without a session. The service must
  // outlive the task.
  platform::Task<bool> updateDisplayName(std::string name);

  // Copies the profile into the state and the cache; the session itself is
  // left as it is.
  void applyProfile(const AuthServiceProfile& profile);

  // Deletes the active credential and forgets the account locally, then
  // posts kDidSignOutNotification. False, with nothing changed, when the
  // credential could not be deleted. Nothing is revoked on the server.
  bool clearLocalSession();

  // Forgets a sign-in in progress: its defaults and its secret-store item.
  void clearPendingSignInState();

 private:
  struct State {
    bool isSignedIn = false;
    std::optional<std::string> userEmail;
    std::optional<std::string> userName;
    std::optional<std::string> userId;
    std::string nameSource = "none";
    bool canSetDisplayName = false;
    bool needsDisplayName = false;
    std::optional<std::string> avatarURL;

    bool operator==(const State&) const = default;
  };

  std::optional<std::string> resolveActiveCredential();
  // The credential of the signed-in account, if there is one.
  std::optional<std::string> sessionCredential();
  // Whether an answer to a request made in `generation` still concerns the
  // current session of a living service.
  bool isCurrent(const std::weak_ptr<bool>& alive, std::uint64_t generation) const;
  void storeCachedProfile(const std::string& userId, const std::string& email, const std::optional<std::string>& name);
  void storeAvatarURL(const std::optional<std::string>& text);
  // Replaces the state and fires changed() when it differs.
  void publish(State state);

  Dependencies deps_;
  AuthServiceClient client_;
  State state_;
  std::uint64_t sessionGeneration_ = 0;
  std::optional<std::string> cachedDesktopCredential_;
  platform::Signal<> changed_;
  // Tasks that resume after the service is gone find this expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::SequenceChecker sequence_{"AuthService"};
};

}  // namespace tovix::account

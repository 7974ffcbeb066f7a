#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "account/auth_callback_failure.h"
#include "account/authenticated_desktop_context.h"
#include "account/auth_service_client.h"
#include "account/auth_service_profile.h"
#include "account/credential_revocation_queue.h"
#include "account/desktop_credential_store.h"
#include "account/local_storage.h"
#include "account/pending_session.h"
#include "account/pending_sign_in_store.h"
#include "account/stored_session_validation.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/http_client.h"
#include "platform/lifetime_guard.h"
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
// Other subsystems sign their requests with authenticatedDesktopContext() and
// may hold the session still with protected operations: sign-out waits until
// none runs. Every credential that is given up goes through the revocation
// queue.
//
// Main thread only. Log lines never carry the credential.
class AuthService {
 public:
  static constexpr const char* kUserIdKey = LocalStorage::kUserIdKey;
  static constexpr const char* kUserEmailKey = "auth_user_email";
  static constexpr const char* kUserNameKey = "auth_user_name";
  static constexpr const char* kUserAvatarUrlKey = "auth_user_avatar_url";
  static constexpr const char* kDidSignOutNotification = "tovix.auth.didSignOut";
  static constexpr const char* kDidSignInNotification = "tovix.auth.didSignIn";
  static constexpr const char* kProfilePath = "/api/desktop/me";
  static constexpr const char* kSignInPath = "/api/auth/desktop";
  static constexpr const char* kExchangePath = "/api/desktop/auth/exchange";
  // The scheme the sign-in page returns to, in every build.
  static constexpr const char* kCallbackScheme = "tovix";
  // Also accepted on callbacks, in every build.
  static constexpr const char* kDevelopmentCallbackScheme = "tovix-dev";
  static constexpr const char* kCallbackHost = "auth";
  // An exchanged credential that is never committed is revoked this late.
  static constexpr double kUncommittedCredentialRevocationDelaySeconds = 1800;
  static constexpr double kExchangeTimeoutSeconds = 15;
  // How often a session change looks again whether protected operations ended.
  static constexpr double kProtectedOperationPollSeconds = 0.05;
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
    // Where the revocation retries and the waits for protected operations run.
    platform::Executor& main;
    const platform::Clock& clock;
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

  const std::string& deviceId() const { return deps_.deviceId; }

  // Fires after any of the observable fields above changed.
  platform::Signal<>& changed() { return changed_; }

  // The browser's sign-in page for a new or the pending sign-in, or why there
  // is none (no usable web service address), in which case nothing changes.
  struct SignInURL {
    std::optional<std::string> url;
    std::string failure;
  };
  SignInURL signInURL();

  // The session to sign a request with; none when signed out or when the
  // credential cannot be read.
  std::optional<AuthenticatedDesktopContext> authenticatedDesktopContext();
  // Whether `context` is still the session: false after any sign-out, commit
  // or switch since it was taken.
  bool isCurrent(const AuthenticatedDesktopContext& context);
  // Holds session changes back until the matching end; none, and nothing
  // held, without a session. Every begin that returns a context is ended
  // exactly once.
  std::optional<AuthenticatedDesktopContext> beginProtectedDesktopOperation();
  void endProtectedDesktopOperation();
  int protectedOperationCount() const { return protectedOperationCount_; }

  // Once no protected operation runs: queues the active credential for
  // revocation, clears the local session and works off the queue. False, with
  // the session kept, when the credential could not be queued or deleted; an
  // unreachable service does not keep anyone signed in. The service must
  // outlive the task.
  platform::Task<bool> signOut();

  // Checks a sign-in callback link against the pending sign-in (before any
  // request) and exchanges its code for the account's profile. The new
  // credential is queued for a late revocation until a commit takes it out.
  // No failure forgets the pending sign-in. The service must outlive the task.
  platform::Task<AuthCallbackResult> evaluatePendingSession(std::string callbackURL);
  // Makes `session` the active one. The credential it replaces is queued
  // for revocation, due at once, in the same write that takes the new one
  // out of the queue; when that write fails the previous credential is
  // restored. False, with the previous session kept, on any failure.
  bool commitPendingSession(const PendingSession& session);
  // Once no protected operation runs: commits `session` and revokes the
  // credential it replaced. False, with the previous account still signed
  // in and nothing queued, when the commit fails. The service must outlive
  // the task.
  platform::Task<bool> switchAccount(PendingSession session);

  CredentialRevocationQueue& revocations() { return revocations_; }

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
  // The account's profile for `code`, or why there is none.
  platform::Task<std::variant<AuthServiceProfile, AuthCallbackFailure>> exchangeLoginCode(std::string code,
                                                                                          std::string verifier,
                                                                                          std::string credential);
  void rollBackCommit(const std::optional<std::string>& previous);
  // Copies the profile into the state and the cache with the given sign-in state.
  void publishProfile(const AuthServiceProfile& profile, bool isSignedIn);
  platform::Task<void> waitForProtectedOperations();
  // Whether an answer to a request made in `generation` still concerns the
  // current session of a living service.
  bool isCurrent(const platform::LifetimeGuard::Entry& entry, std::uint64_t generation) const;
  void storeCachedProfile(const std::string& userId, const std::string& email, const std::optional<std::string>& name);
  void storeAvatarURL(const std::optional<std::string>& text);
  // Replaces the state and fires changed() when it differs.
  void publish(State state);

  Dependencies deps_;
  AuthServiceClient client_;
  PendingSignInStore pendingSignIn_;
  CredentialRevocationQueue revocations_;
  State state_;
  std::uint64_t sessionGeneration_ = 0;
  int protectedOperationCount_ = 0;
  std::optional<std::string> cachedDesktopCredential_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AuthService"};
  // Tasks that resume after the service is gone find this closed.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::account
